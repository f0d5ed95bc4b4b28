import { describe, expect, it } from "vitest";
import { resolveHref } from "@/routing/href";
import { buildDocCommentsPath, buildDocHref, resolveDocIdentifier } from "./docAddress";
import {
  buildDocPageStructure,
  buildDocPageTree,
  findDocPageAncestors,
  findDocPageNeighbours,
  flattenDocPageTree,
  normalizeDocPagePath,
  type DocPageRecord,
} from "./pageTree";

const root: DocPageRecord = { id: "root", name: "Guide", slug: "", isRoot: true, parentPageId: null, position: 0 };
// Out of order on purpose: positions, then names, then ids decide.
const pages: DocPageRecord[] = [
  { id: "p-contacts", name: "Contacts", slug: "contacts", parentPageId: "root", position: 2 },
  { id: "p-week2", name: "Week 2", slug: "week-2", parentPageId: "p-timeline", position: 1 },
  root,
  { id: "p-timeline", name: "Timeline", slug: "timeline", parentPageId: "root", position: 1 },
  { id: "p-week1", name: "Week 1", slug: "week-1", parentPageId: "p-timeline", position: 1 },
  { id: "p-a", name: "Appendix", slug: "appendix", parentPageId: "root", position: 2 },
];

const paths = (entries: { path: string }[]) => entries.map((entry) => entry.path);

describe("page tree", () => {
  it("orders siblings by position, then name, then id, and walks parents before children", () => {
    const flat = flattenDocPageTree(buildDocPageTree(pages));
    expect(paths(flat)).toEqual(["", "timeline", "timeline/week-1", "timeline/week-2", "appendix", "contacts"]);
    expect(flat.map((entry) => entry.depth)).toEqual([0, 0, 1, 1, 0, 0]);
  });

  it.each([
    ["no positions: by name", [{ id: "b", name: "Beta" }, { id: "a", name: "alpha" }], ["a", "b"]],
    ["same name: by id", [{ id: "y", name: "Same" }, { id: "x", name: "Same" }], ["x", "y"]],
    ["missing records skipped", [null, { id: "only", name: "Only" }, undefined], ["only"]],
  ] as const)("top level, %s", (_name, records, ids) => {
    expect(buildDocPageTree(records as readonly (DocPageRecord | null | undefined)[]).map((node) => node.page.id)).toEqual(ids);
  });

  it("gives the outline without root pages and finds the root page", () => {
    const structure = buildDocPageStructure(pages);
    expect(structure.root?.page.id).toBe("root");
    expect(paths(structure.outline)).toEqual(["timeline", "timeline/week-1", "timeline/week-2", "appendix", "contacts"]);
    expect(buildDocPageStructure(pages, { ...root, name: "From the answer" }).root?.page.name).toBe("From the answer");
    expect(buildDocPageStructure([]).root).toBeNull();
  });

  it.each([
    ["root page", "root", null, "p-timeline"],
    ["middle page", "p-week2", "p-week1", "p-a"],
    ["last page", "p-contacts", "p-a", null],
    ["page outside the list", "elsewhere", null, null],
    ["no active page", null, null, null],
  ])("neighbours of the %s", (_name, active, previous, next) => {
    const { flat } = buildDocPageStructure(pages);
    const neighbours = findDocPageNeighbours(flat, active);
    expect([neighbours.previous?.page.id ?? null, neighbours.next?.page.id ?? null]).toEqual([previous, next]);
  });

  it.each([
    ["top-level page", ["contacts"], []],
    ["second level", ["timeline", "week-1"], ["p-timeline"]],
    ["a missing ancestor is skipped", ["timeline", "gone", "deep"], ["p-timeline"]],
  ])("breadcrumb of a %s", (_name, slugs, ids) => {
    const { outline } = buildDocPageStructure(pages);
    expect(findDocPageAncestors(outline, slugs).map((entry) => entry.page.id)).toEqual(ids);
  });

  it.each([
    [["a/b", "c", ""], ["a", "b", "c"]],
    ["/a//b/", ["a", "b"]],
    [undefined, []],
    [42, []],
  ])("normalises the page path %j", (input, segments) => {
    expect(normalizeDocPagePath(input)).toEqual(segments);
  });
});

describe("document addresses", () => {
  it.each([
    [{ docId: "d1" }, "d1"],
    [{ docId: "d1", userId: "wren", slug: "guide" }, "wren/guide"],
    [{ userId: "wren" }, null],
  ])("identifies %j as %s", (route, identifier) => {
    expect(resolveDocIdentifier(route)).toBe(identifier);
  });

  it.each([
    [{ docId: "d1" }, "/doc/desktop-route?docId=d1"],
    [{ docId: "d1", pagePath: "a/b" }, "/doc/desktop-route/desktop-route?docId=d1&pagePath=a%2Fb"],
    [{ doc: { id: "d2" } }, "/doc/desktop-route?docId=d2"],
    [{ userId: "wren", slug: "guide", docId: "d1" }, "/desktop-route/desktop-route?userId=wren&slug=guide"],
    [{ userId: "wren", slug: "guide", pagePath: ["a"] }, "/desktop-route/desktop-route/desktop-route?userId=wren&slug=guide&pagePath=a"],
  ])("reader address of %j", (input, url) => {
    expect(resolveHref(buildDocHref(input))).toBe(url);
  });

  it("puts a page path into the comments path URI-encoded", () => {
    expect(buildDocCommentsPath({ docId: "d1", pagePath: ["week one", "day 2"] })).toBe("doc/d1/comments?pagePath=week%20one%2Fday%202");
    expect(buildDocCommentsPath({ userId: "wren", slug: "guide" })).toBe("wren/guide/comments");
  });
});
