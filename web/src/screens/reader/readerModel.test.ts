import { describe, expect, it } from "vitest";
import { resolveHref } from "@/routing/href";
import { buildReaderHead, buildShareRecord, isCurrentAccount, readReaderRoute, showsActionsPanel, tagHref, type ActivePage, type ReaderDoc } from "./readerModel";

const doc: ReaderDoc = { id: "d 1", name: "Tides", summary: "About tides", slug: "tides", accessScope: "ANYONE", modified: "2026-05-01", user: { id: "u-wren", username: "wren" } };
const onRoot: ActivePage = { page: { id: "root", isRoot: true, name: "Tides" }, entry: null, contentLoading: false };
const onPage: ActivePage = {
  page: { id: "p", name: "Safety", summary: "Stay dry", slug: "safety" },
  entry: { page: { id: "p" }, pathSlugs: ["rule", "safety"], depth: 1, path: "rule/safety" },
  contentLoading: false,
};
const route = readReaderRoute({ docId: "d 1" });

describe("reader model", () => {
  it("reads the route, leaving out the export's own route segment", () => {
    expect(readReaderRoute({ docId: "desktop-route", userId: "wren", slug: "tides", pagePath: ["desktop-route"] })).toEqual({ docId: null, userId: "wren", slug: "tides", pagePath: [] });
    expect(readReaderRoute({ docId: "d1", pagePath: "a/b" }).pagePath).toEqual(["a", "b"]);
  });

  it.each([
    ["ANYONE", "/tag/desktop-route?tagName=sea%20life"],
    ["RESTRICTED", "/tag/desktop-route?tagName=sea%20life&scope=private"],
  ])("links a tag of a %s document", (scope, url) => {
    expect(resolveHref(tagHref("sea life", scope))).toBe(url);
  });

  it.each([
    ["the root page", onRoot, { ...doc }, { title: "Tides", description: "About tides", url: "https://velkora.com/wren/tides" }],
    ["a sub-page", onPage, doc, { title: "Safety - Tides", description: "Stay dry", url: "https://velkora.com/wren/tides/rule/safety" }],
    ["a document without an owner handle", onRoot, { ...doc, user: null }, { title: "Tides", description: "About tides", url: "https://velkora.com/doc/d 1" }],
  ])("share record of %s", (_name, active, shown, record) => {
    expect(buildShareRecord(shown, route, active)).toEqual(record);
  });

  it.each([
    ["ANYONE", { url: "https://velkora.com/doc/d%201/preview?v=2026-05-01", width: 1200, height: 630, alt: "Tides" }],
    ["RESTRICTED", undefined],
  ])("page head of a %s document", (scope, image) => {
    const head = buildReaderHead({ ...doc, accessScope: scope }, buildShareRecord(doc, route, onRoot));
    expect(head.openGraph).toEqual({ type: "article", title: "Tides - Velkora", ...(image ? { image } : {}) });
  });

  it.each([
    ["the signed-in user", { sub: "u-wren", organization: null }, true],
    ["the current organization by id", { sub: "u-other", organization: { id: "u-wren" } }, true],
    ["the current organization by username", { sub: "u-other", organization: { id: "org", username: "wren" } }, true],
    ["someone else", { sub: "u-other", organization: null }, false],
  ])("the owner is the current account when it is %s", (_name, account, current) => {
    expect(isCurrentAccount(doc.user, account)).toBe(current);
  });

  it("has no actions panel for an own document without saves, comments, template or shares", () => {
    const quiet = { ...doc, savesDisabled: true, commentsDisabled: true, template: false };
    expect(showsActionsPanel(quiet, true)).toBe(false);
    expect(showsActionsPanel(quiet, false)).toBe(true);
    expect(showsActionsPanel({ ...quiet, activeShares: { nodes: [{ id: "s" }] } }, true)).toBe(true);
  });
});
