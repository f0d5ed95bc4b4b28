// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { installFakeBridge } from "../../tests/support/fakeBridge";
import { openDesktopUrl, saveDesktopExport } from "./commands";

describe("desktop command wrappers", () => {
  it("opens a link with the url key and passes the native refusal on", async () => {
    const bridge = installFakeBridge({
      open_desktop_url: (args) => {
        if (String(args.url).startsWith("file:")) throw "External URL scheme is not allowed";
        return null;
      },
    });
    await expect(openDesktopUrl("https://example.com/a")).resolves.toBeNull();
    await expect(openDesktopUrl("file:///etc/passwd")).rejects.toBe("External URL scheme is not allowed");
    expect(bridge.callsOf("open_desktop_url")).toEqual([{ url: "https://example.com/a" }, { url: "file:///etc/passwd" }]);
  });

  it("saves an export with utf8 unless told otherwise, and answers null when cancelled", async () => {
    const bridge = installFakeBridge({
      save_desktop_export: (args) => (args.filename === "cancel.md" ? null : `/home/u/${String(args.filename)}`),
    });
    await expect(saveDesktopExport("# Doc", "doc.md")).resolves.toBe("/home/u/doc.md");
    await expect(saveDesktopExport("AAAA", "doc.pdf", "base64")).resolves.toBe("/home/u/doc.pdf");
    await expect(saveDesktopExport("x", "cancel.md")).resolves.toBeNull();
    expect(bridge.callsOf("save_desktop_export")).toEqual([
      { content: "# Doc", encoding: "utf8", filename: "doc.md" },
      { content: "AAAA", encoding: "base64", filename: "doc.pdf" },
      { content: "x", encoding: "utf8", filename: "cancel.md" },
    ]);
  });
});
