// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { hrefMatchesPathname, navigationTarget, resolveHref, type Href } from "./href";

describe("resolveHref", () => {
  it.each<[string, Href, string]>([
    ["a route shape with a value", { pathname: "doc/[docId]/update", params: { docId: "abc" } }, "/doc/desktop-route/update?docId=abc"],
    [
      "a catch-all joined by slashes in the query",
      { pathname: "/doc/[docId]/[...pagePath]", params: { docId: "d1", pagePath: ["intro", "setup"] } },
      "/doc/desktop-route/desktop-route?docId=d1&pagePath=intro%2Fsetup",
    ],
    ["a plain text", "library", "/library"],
    ["a text keeps its brackets", "doc/[docId]", "/doc/[docId]"],
    ["values are URI-encoded, in key order", { pathname: "/[userId]/payouts", params: { userId: "a b&c", tab: 2 } }, "/desktop-route/payouts?userId=a%20b%26c&tab=2"],
    ["absent values are left out", { pathname: "docs", params: { userId: undefined, q: null, page: "1" } }, "/docs?page=1"],
    ["no present values, no query", { pathname: "docs", params: { userId: undefined } }, "/docs"],
    ["an absolute URL stays", "https://velkora.com/help", "https://velkora.com/help"],
    ["a protocol-relative URL stays", "//velkora.com/help", "//velkora.com/help"],
    ["a mail link stays", "mailto:support@velkora.com", "mailto:support@velkora.com"],
    ["an empty path is the root", "", "/"],
  ])("%s", (_name, href, url) => {
    expect(resolveHref(href)).toBe(url);
  });
});

describe("navigationTarget", () => {
  const here = { protocol: "app:", host: "localhost" };
  it.each<[Href, ReturnType<typeof navigationTarget>]>([
    ["library", { kind: "page", href: "/library" }],
    ["app://localhost/doc/desktop-route/?docId=a#top", { kind: "page", href: "/doc/desktop-route/?docId=a#top" }],
    ["https://velkora.com/help", { kind: "outside", url: "https://velkora.com/help" }],
    ["//velkora.com/help", { kind: "outside", url: "https://velkora.com/help" }],
    ["mailto:support@velkora.com", { kind: "outside", url: "mailto:support@velkora.com" }],
    // Never loaded here: the native opener refuses what it does not allow.
    ["javascript:alert(1)", { kind: "outside", url: "javascript:alert(1)" }],
    ["JavaScript:alert(1)", { kind: "outside", url: "JavaScript:alert(1)" }],
    ["app://evil/doc", { kind: "outside", url: "app://evil/doc" }],
    ["file:///etc/passwd", { kind: "outside", url: "file:///etc/passwd" }],
  ])("%j", (href, target) => {
    expect(navigationTarget(href, here)).toEqual(target);
  });
});

describe("hrefMatchesPathname", () => {
  it.each<[string, Href, string, string | Record<string, string | string[]>, boolean]>([
    ["a route shape with its value", { pathname: "doc/[docId]", params: { docId: "a" } }, "/doc/desktop-route/", "?docId=a", true],
    ["a route shape with another value", { pathname: "doc/[docId]", params: { docId: "a" } }, "/doc/desktop-route/", "?docId=b", false],
    ["a trailing slash is ignored", "library", "/library/", "", true],
    ["another path", "library", "/explore/", "", false],
    ["the root", "/", "/", "", true],
    ["the root is not a page", "/", "/library/", "", false],
    ["a reference without query ignores the query", "docs", "/docs/", "?userId=x", true],
    ["an array param against a record", { pathname: "/[...p]", params: { p: ["a", "b"] } }, "/desktop-route", { p: ["a", "b"] }, true],
    ["an array param against a query text", { pathname: "/[...p]", params: { p: ["a", "b"] } }, "/desktop-route", "?p=a%2Fb", true],
    ["an encoded value against a record", { pathname: "tag/[tagName]", params: { tagName: "a b" } }, "/tag/desktop-route", { tagName: "a b" }, true],
    ["a missing query value", { pathname: "tag/[tagName]", params: { tagName: "x" } }, "/tag/desktop-route", {}, false],
  ])("%s", (_name, href, pathname, search, matches) => {
    expect(hrefMatchesPathname(href, pathname, search)).toBe(matches);
  });

  it("reads the window's query by default", () => {
    window.history.replaceState({}, "", "/doc/desktop-route/?docId=a");
    expect(hrefMatchesPathname({ pathname: "doc/[docId]", params: { docId: "a" } }, "/doc/desktop-route/", "?docId=a")).toBe(true);
  });
});
