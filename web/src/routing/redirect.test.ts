import { describe, expect, it } from "vitest";
import { DEFAULT_REDIRECT, sameOriginRedirect } from "./redirect";

describe("same-origin redirect", () => {
  it.each([
    ["/docs", "/docs"],
    ["/doc/desktop-route?docId=d1&pageId=p2", "/doc/desktop-route?docId=d1&pageId=p2"],
    ["/", "/"],
    ["/a\\b", "/a\\b"],
  ])("follows the path %j", (value, expected) => {
    expect(sameOriginRedirect(value)).toBe(expected);
  });

  it.each([
    ["another host", "//evil.example/docs"],
    ["a backslash host", "/\\evil.example"],
    ["a tab before the host", "/\t/evil.example"],
    ["a line feed before the host", "/\n/evil.example"],
    ["a null character", "/docs\u0000"],
    ["an absolute URL", "https://evil.example/"],
    ["a script URL", "javascript:alert(1)"],
    ["a relative path", "docs"],
    ["an empty text", ""],
    ["no value", undefined],
    ["a list", ["/docs"]],
  ])("sends %s to the library", (_what, value) => {
    expect(sameOriginRedirect(value)).toBe(DEFAULT_REDIRECT);
  });

  it("sends a refused target to the caller's own fallback", () => {
    expect(sameOriginRedirect("//evil.example/docs", "/plans")).toBe("/plans");
    expect(sameOriginRedirect(undefined, "/plans")).toBe("/plans");
    expect(sameOriginRedirect("/library", "/plans")).toBe("/library");
  });
});
