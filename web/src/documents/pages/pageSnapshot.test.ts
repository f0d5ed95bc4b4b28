import { describe, expect, it } from "vitest";
import {
  buildDocPageSnapshot,
  buildUniqueDocPageSlug,
  flattenDocPages,
  hasUnnamedNewDocPages,
  indentDocPage,
  insertDocPage,
  moveDocPageDown,
  moveDocPageToIndex,
  moveDocPageUp,
  outdentDocPage,
  reconcileDocPageIds,
  removeDocPage,
  updateDocPage,
  withDocPageClientIds,
  type DocPageSnapshot,
} from "./pageTree";

const page = (clientId: string, children: DocPageSnapshot[] = [], extra: Partial<DocPageSnapshot> = {}): DocPageSnapshot => ({ clientId, name: clientId, slug: clientId, children, ...extra });
// a, b (b1, b2), c
const tree = (): DocPageSnapshot[] => [page("a"), page("b", [page("b1"), page("b2")]), page("c")];
const shape = (nodes: DocPageSnapshot[]): string => nodes.map((node) => (node.children.length ? `${node.clientId}(${shape(node.children)})` : node.clientId)).join(" ");

describe("page snapshot operations", () => {
  it.each<[string, (nodes: DocPageSnapshot[]) => DocPageSnapshot[], string]>([
    ["a deleted child back at its place", (n) => insertDocPage(removeDocPage(n, "b1"), page("b1"), "b", 0), "a b(b1 b2) c"],
    ["a deleted top-level page with its subtree", (n) => insertDocPage(removeDocPage(n, "b"), page("b", [page("b1"), page("b2")]), null, 1), "a b(b1 b2) c"],
    ["past the end of fewer siblings: last", (n) => insertDocPage(removeDocPage(removeDocPage(n, "c"), "b"), page("c"), null, 2), "a c"],
    ["its parent deleted since: at the end of the top level", (n) => insertDocPage(removeDocPage(n, "b"), page("b1"), "b", 0), "a c b1"],
  ])("put back: %s", (_name, operate, expected) => {
    expect(shape(operate(tree()))).toBe(expected);
  });

  it.each<[string, (nodes: DocPageSnapshot[]) => DocPageSnapshot[], string]>([
    ["move up", (n) => moveDocPageUp(n, "c"), "a c b(b1 b2)"],
    ["move up the first: nothing", (n) => moveDocPageUp(n, "b1"), "a b(b1 b2) c"],
    ["move down a child", (n) => moveDocPageDown(n, "b1"), "a b(b2 b1) c"],
    ["move down the last: nothing", (n) => moveDocPageDown(n, "c"), "a b(b1 b2) c"],
    ["to an index", (n) => moveDocPageToIndex(n, "a", 2), "b(b1 b2) c a"],
    ["to its own index: nothing", (n) => moveDocPageToIndex(n, "a", 0), "a b(b1 b2) c"],
    ["to a fraction: nothing", (n) => moveDocPageToIndex(n, "a", 1.5), "a b(b1 b2) c"],
    ["beyond the siblings: nothing", (n) => moveDocPageToIndex(n, "a", 3), "a b(b1 b2) c"],
    ["indent: last child of the previous sibling", (n) => indentDocPage(n, "c"), "a b(b1 b2 c)"],
    ["indent the first child: nothing", (n) => indentDocPage(n, "b1"), "a b(b1 b2) c"],
    ["outdent: right after the former parent", (n) => outdentDocPage(n, "b1"), "a b(b2) b1 c"],
    ["outdent at the top: nothing", (n) => outdentDocPage(n, "a"), "a b(b1 b2) c"],
    ["remove takes the subtree", (n) => removeDocPage(n, "b"), "a c"],
    ["remove a child", (n) => removeDocPage(n, "b2"), "a b(b1) c"],
  ])("%s", (_name, operation, expected) => {
    const before = tree();
    const copy = JSON.stringify(before);
    expect(shape(operation(before))).toBe(expected);
    expect(JSON.stringify(before)).toBe(copy);
  });

  it("answers the same list when nothing changes, and changes only the matching node", () => {
    const before = tree();
    expect(indentDocPage(before, "a")).toBe(before);
    expect(moveDocPageUp(before, "missing")).toBe(before);
    const renamed = updateDocPage(before, "b2", (node) => ({ ...node, name: "Two" }));
    expect(renamed[0]).toBe(before[0]);
    expect(renamed[1]!.children[0]).toBe(before[1]!.children[0]);
    expect(renamed[1]!.children[1]!.name).toBe("Two");
  });

  it("flattens depth first with depth, parent and sibling places", () => {
    expect(flattenDocPages(tree()).map((e) => [e.node.clientId, e.depth, e.parentClientId, e.path.join("."), e.siblingIndex, e.siblingCount])).toEqual([
      ["a", 0, null, "0", 0, 3],
      ["b", 0, null, "1", 1, 3],
      ["b1", 1, "b", "1.0", 0, 2],
      ["b2", 1, "b", "1.1", 1, 2],
      ["c", 0, null, "2", 2, 3],
    ]);
  });
});

describe("page slugs", () => {
  it.each([
    ["two capitalised words and a mark", [], "Week Plan!", "week-plan"],
    ["a slug already used", [page("x", [], { slug: "week-plan" })], "Week Plan!", "week-plan-2"],
    ["used twice, by a nested page too", [page("x", [page("y", [], { slug: "untitled-page-2" })], { slug: "untitled-page" })], "untitled page", "untitled-page-3"],
    ["nothing left", [], " !! ", "page"],
    ["the default base", [], undefined, "new-page"],
  ])("%s", (_name, nodes, base, slug) => {
    expect(buildUniqueDocPageSlug(nodes as DocPageSnapshot[], base)).toBe(slug);
  });

  it.each([
    ["a new page without a name", [page("a"), page("n", [], { name: "  " })], true],
    ["a saved page without a name", [page("s", [], { id: "p1", name: "" })], false],
    ["a nested new page without a name", [page("a", [page("n", [], { name: undefined })])], true],
    ["all named", tree(), false],
  ])("unnamed new pages: %s", (_name, nodes, expected) => {
    expect(hasUnnamedNewDocPages(nodes)).toBe(expected);
  });
});

describe("snapshots from records and ids after a save", () => {
  it("holds the root page's children, not the root page, and leaves ids out when asked", () => {
    const records = [
      { id: "root", name: "Doc", isRoot: true },
      { id: "p2", name: "Two", slug: "two", parentPageId: "root", position: 1, content: "2" },
      { id: "p1", name: "One", slug: "one", parentPageId: "root", position: 0 },
    ];
    expect(buildDocPageSnapshot(records)).toEqual([
      { id: "p1", name: "One", slug: "one", children: [] },
      { id: "p2", name: "Two", slug: "two", content: "2", children: [] },
    ]);
    expect(buildDocPageSnapshot(records, { includeIds: false }).map((node) => "id" in node)).toEqual([false, false]);
  });

  it("gives every node a client id: the service id when known, else a new one", () => {
    const [saved, fresh] = withDocPageClientIds([{ id: "p1", children: [] }, { name: "New", children: [] }]);
    expect(saved!.clientId).toBe("p1");
    expect(fresh!.clientId).toMatch(/^client-page-[0-9A-Z]{26}$/);
  });

  it("two new pages with one slug each take their own saved id", () => {
    const submitted = [page("client-page-1", [], { slug: "notes" }), page("client-page-2", [], { slug: "notes" })];
    const saved = [{ id: "p1", slug: "notes", children: [] }, { id: "p2", slug: "notes", children: [] }];
    const current = reconcileDocPageIds(submitted, submitted, saved);
    expect(current.map((node) => node.id)).toEqual(["p1", "p2"]);
  });

  it("matches by id first, then by slug, at every level, and gives ids to the pages now in the editor", () => {
    const submitted = [page("a", [page("a1", [], { slug: "child" })], { id: "pa" }), page("n", [], { slug: "fresh" })];
    const saved = [{ id: "pn", slug: "fresh", children: [] }, { id: "pa", slug: "renamed", children: [{ id: "pa1", slug: "child", children: [] }] }];
    // Since the save was sent, the author moved the new page first and added another.
    const current = [page("n", [], { slug: "fresh" }), page("a", [page("a1", [], { slug: "child" })], { id: "pa" }), page("later")];
    const next = reconcileDocPageIds(current, submitted, saved);
    expect(next.map((node) => node.id)).toEqual(["pn", "pa", undefined]);
    expect(next[1]!.children[0]!.id).toBe("pa1");
    expect(next[2]).toBe(current[2]);
  });

  it("answers the same list when every page already has its id", () => {
    const current = [page("p1", [], { id: "p1" })];
    expect(reconcileDocPageIds(current, current, [{ id: "p1", slug: "p1", children: [] }])).toBe(current);
  });
});
