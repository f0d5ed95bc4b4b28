import { describe, expect, it } from "vitest";
import { DeviceDocsList, DocsList, DocumentSearch } from "@/data/operations";
import { canChoose, documentItem, highlightParts, searchItems, searchRequest, shortcutActions, stepActive } from "./searchModel";

const org = { id: "org-1", username: "acme" };

describe("document search rules", () => {
  it.each([
    ["signed out", false, null, ["new-doc", "docs", "saved"]],
    ["signed in, personal", true, null, ["new-doc", "docs", "projects", "saved"]],
    ["signed in, organization", true, org, ["new-doc", "docs", "projects"]],
  ])("shortcut actions %s", (_name, signedIn, organization, keys) => {
    expect(shortcutActions(signedIn, organization).map((action) => action.key)).toEqual(keys);
  });

  it("leads Docs and Projects to the organization's pages, and Saved to the library's saved view", () => {
    const [, docs, projects] = shortcutActions(true, org);
    expect(docs.href).toEqual({ pathname: "organization/[userId]/docs", params: { userId: "acme" } });
    expect(projects.href).toEqual({ pathname: "organization/[userId]/projects", params: { userId: "acme" } });
    const personal = shortcutActions(true, null);
    expect(personal.map((action) => action.href)).toEqual(["doc/create", "/library", "projects", { pathname: "/library", params: { view: "saved" } }]);
  });

  it.each([
    ["public, no query", "public", false, null, "", DocsList, { offset: 0, limit: 9 }],
    ["public, a query", "public", true, null, "tax", DocsList, { offset: 0, limit: 20, search: "tax" }],
    ["device, a query", "library", false, null, "tax", DeviceDocsList, { offset: 0, limit: 20, search: "tax" }],
    ["personal library", "library", true, null, "", DocumentSearch, { offset: 0, limit: 9, query: null }],
    ["organization library", "library", true, org, "plan", DocumentSearch, { offset: 0, limit: 20, workspaceId: "org-1", query: "plan" }],
  ] as const)("%s", (_name, scope, signedIn, organization, query, operation, variables) => {
    const request = searchRequest(scope, signedIn, organization, query);
    expect(request.query).toBe(operation);
    expect(request.variables).toEqual(variables);
  });

  it("reads the documents out of each answer", () => {
    const node = { id: "d1", name: "Plan" };
    expect(searchRequest("public", false, null, "").nodes({ doc: { docs: { nodes: [node] } } })).toEqual([node]);
    expect(searchRequest("library", false, null, "").nodes({ device: { docs: { nodes: [node] } } })).toEqual([node]);
    expect(searchRequest("library", true, null, "").nodes({ user: { searchDocs: { nodes: [node] } } })).toEqual([node]);
    expect(searchRequest("library", true, null, "").nodes({ user: null })).toEqual([]);
  });

  it("turns a node into a row, untitled without a name, with the owner as context", () => {
    expect(documentItem({ id: "d1", name: "", summary: null, user: { name: "Ada", username: null } })).toMatchObject({
      key: "d1",
      kind: "document",
      title: "Untitled",
      context: "Ada",
    });
    expect(documentItem({ id: "d1", name: "Plan" })).not.toHaveProperty("summary");
  });

  it("lists the actions after the documents only without a query in the library", () => {
    const actions = shortcutActions(false, null);
    const docs = [{ id: "d1", name: "Plan" }];
    expect(searchItems(docs, "", "library", actions).map((item) => item.key)).toEqual(["d1", "new-doc", "docs", "saved"]);
    expect(searchItems(docs, "plan", "library", actions).map((item) => item.key)).toEqual(["d1"]);
    expect(searchItems(docs, "", "public", actions).map((item) => item.key)).toEqual(["d1"]);
  });

  it.each([
    [0, 1, 3, 1],
    [2, 1, 3, 0],
    [0, -1, 3, 2],
    [0, 1, 0, 0],
  ])("from %d by %d of %d goes to %d", (index, delta, count, next) => {
    expect(stepActive(index, delta, count)).toBe(next);
  });

  it.each([
    ["plan", "plan", false, true],
    [" plan ", "plan", false, true],
    ["plans", "plan", false, false],
    ["plan", "plan", true, false],
  ])("typed %j with query %j, loading %s: Enter chooses %s", (typed, query, loading, chooses) => {
    expect(canChoose(typed, query, loading)).toBe(chooses);
  });

  it.each([
    ["Tax plan for taxes", "tax plan", ["Tax", " ", "plan", " for ", "tax", "es"]],
    ["Planning the plan", "plan planning", ["Planning", " the ", "plan"]],
    ["Costs (a+b)", "(a+b)", ["Costs ", "(a+b)"]],
    ["Nothing here", "zzz", ["Nothing here"]],
  ])("%j with %j", (text, query, pieces) => {
    const parts = highlightParts(text, query);
    expect(parts.map((part) => part.text)).toEqual(pieces);
    expect(parts.filter((part) => part.highlighted).map((part) => part.text.toLowerCase())).toEqual(
      pieces.filter((piece) => query.toLowerCase().split(" ").includes(piece.toLowerCase())).map((piece) => piece.toLowerCase()),
    );
  });
});
