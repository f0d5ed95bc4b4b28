// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { installFakeBridge } from "../../../tests/support/fakeBridge";
import * as linking from "./linking";
import * as webBrowser from "./webBrowser";

describe("link and browser substitutes", () => {
  it("opens browser sessions in the system browser and passes refusals on", async () => {
    const bridge = installFakeBridge({
      open_desktop_url: (args) => {
        if (!/^https?:/.test(String(args.url))) throw "External URL scheme is not allowed";
        return null;
      },
    });
    await expect(webBrowser.openBrowserAsync("https://velkora.com/oidc/auth")).resolves.toEqual({
      type: "opened",
      url: "https://velkora.com/oidc/auth",
    });
    await expect(webBrowser.openBrowserAsync("https://velkora.com/help")).resolves.toEqual({ type: "opened", url: "https://velkora.com/help" });
    await expect(webBrowser.openBrowserAsync("file:///etc/passwd")).rejects.toBe("External URL scheme is not allowed");
    await expect(linking.openURL("https://velkora.com/terms")).resolves.toBeNull();
    expect(bridge.callsOf("open_desktop_url").map((args) => args.url)).toEqual([
      "https://velkora.com/oidc/auth",
      "https://velkora.com/help",
      "file:///etc/passwd",
      "https://velkora.com/terms",
    ]);
    await expect(linking.canOpenURL("https://velkora.com")).resolves.toBe(true);
  });

  it.each([
    ["", "/"],
    ["doc/1", "/doc/1"],
    ["///library", "/library"],
  ])("createURL(%j) is %j", (path, url) => {
    expect(linking.createURL(path)).toBe(url);
  });

  it.each([
    ["velkora://velkora.com/doc/1?docId=a&x=1", { hostname: "velkora.com", path: "/doc/1", queryParams: { docId: "a", x: "1" }, scheme: "velkora" }],
    ["https://velkora.com", { hostname: "velkora.com", path: "/", queryParams: {}, scheme: "https" }],
    ["doc/1?x=1", { path: "doc/1?x=1", queryParams: {} }],
  ])("parse(%j)", (text, parsed) => {
    expect(linking.parse(text)).toEqual(parsed);
  });
});
