import type { ObservableQuery } from "@apollo/client";
import { describe, expect, it } from "vitest";
import { commentHandler } from "./commentHandler";
import { docHandler } from "./docHandler";
import { followerHandler } from "./followerHandler";
import { interactionHandler } from "./interactionHandler";
import { pageHandler } from "./pageHandler";
import { projectHandler, sourceHandler, userHandler } from "./projectHandlers";
import { shareHandler } from "./shareHandler";
import type { EntityChange, EntityHandler } from "./types";

function openQuery(queryName: string, variables: Record<string, unknown> = {}, data?: unknown): ObservableQuery {
  return { queryName, variables, getCurrentResult: () => ({ data }) } as unknown as ObservableQuery;
}

type Case = [string, ObservableQuery, EntityChange, boolean];

function table(handler: EntityHandler, cases: Case[]) {
  it.each(cases)("%s", (_name, query, change, expected) => {
    expect(handler.affects!(query, change)).toBe(expected);
  });
}

const update = (item: Record<string, unknown> | null, changedFields?: string[], previous?: Record<string, unknown>): EntityChange => ({
  item,
  itemId: (item?.id ?? previous?.id ?? null) as string | null,
  mutationType: "UPDATE",
  changedFields,
  previous,
});
const create = (item: Record<string, unknown>): EntityChange => ({ item, itemId: item.id as string, mutationType: "CREATE", changedFields: [] });
const removal = (previous?: Record<string, unknown>): EntityChange => ({ item: null, itemId: "x", mutationType: "DELETE", previous });

const userList = (ownerId: string, docIds: string[] = []) =>
  openQuery("UserDocsList", { userId: ownerId }, { user: { id: ownerId, docs: { nodes: docIds.map((id) => ({ id })) } } });

describe("Doc handler: which open queries a doc change refetches", () => {
  table(docHandler, [
    ["a component query of the same doc", openQuery("ComponentAccess", { docId: "d1" }), update({ id: "d1" }, ["name"]), true],
    ["a component query of another doc", openQuery("DocInteractionsByComponent", { docId: "d2" }), update({ id: "d1" }, ["name"]), false],
    ["a component query without docId", openQuery("DocViewerInteractionsByComponent"), update({ id: "d1" }, ["name"]), true],
    ["a query that shows no doc lists", openQuery("Viewer"), update({ id: "d1" }), false],
    ["a list when the fields are not known", userList("u2"), update({ id: "d1", userId: "u1" }), true],
    ["a list when the doc moved owner", userList("u2"), update({ id: "d1", userId: "u1" }, ["userId"]), true],
    ["a list that holds the doc", userList("u2", ["d1"]), update({ id: "d1", userId: "u1" }, ["name"]), true],
    ["a user's list of another user", userList("u2", ["d9"]), update({ id: "d1", userId: "u1" }, ["name"]), false],
    ["a user's list of the doc's owner", userList("u1", ["d9"]), update({ id: "d1", userId: "u1" }, ["name"]), true],
    ["a device list of another device", openQuery("DeviceDocsList", {}, { device: { id: "dev2", docs: { nodes: [] } } }), update({ id: "d1", deviceId: "dev1" }, ["name"]), false],
    ["a project of another project", openQuery("ProjectDetail", { projectId: "p2" }, { node: { id: "p2", docs: { nodes: [] } } }), update({ id: "d1", projectId: "p1" }, ["name"]), false],
    ["a project when the doc has none", openQuery("ProjectDetail", { projectId: "p2" }, { node: { id: "p2" } }), update({ id: "d1" }, ["name"]), true],
    ["a public list", openQuery("DocsList", {}, { doc: { docs: { nodes: [] } } }), update({ id: "d1", userId: "u1" }, ["name"]), true],
    ["a list for a deletion without a known doc", userList("u2"), { ...removal(), changedFields: ["name"] }, true],
  ]);
});

describe("Share handler", () => {
  table(shareHandler, [
    ["the viewer's shares", openQuery("ViewerSharesList"), create({ id: "s1" }), true],
    ["project lists for a project share", openQuery("ProjectsList"), create({ id: "s1", projectId: "p1" }), true],
    ["project lists for a doc share", openQuery("AppNavigationProjects"), create({ id: "s1", docId: "d1" }), false],
    ["the same project", openQuery("ProjectEdit", { projectId: "p1" }), create({ id: "s1", projectId: "p1" }), true],
    ["another project", openQuery("ProjectDetail", { projectId: "p2" }), create({ id: "s1", projectId: "p1" }), false],
    ["a doc screen of the shared doc", openQuery("Doc", { docId: "d1" }), create({ id: "s1", docId: "d1" }), true],
    ["a doc screen of another doc", openQuery("DocDetail", { docId: "d2" }), create({ id: "s1", docId: "d1" }), false],
    ["a doc in the shared project", openQuery("Doc", { docId: "d2" }, { node: { id: "d2", project: { id: "p1" } } }), create({ id: "s1", projectId: "p1" }), true],
    ["a doc outside the shared project", openQuery("Doc", { docId: "d2" }, { node: { id: "d2", projectId: "p9" } }), create({ id: "s1", projectId: "p1" }), false],
    ["a deletion known only by id", openQuery("ProjectDetail", { projectId: "p2" }), removal(), true],
    ["anything else", openQuery("Viewer"), create({ id: "s1" }), false],
  ]);
});

describe("Interaction handler", () => {
  table(interactionHandler, [
    ["a response of the same component", openQuery("DocInteractionsByComponent", { docId: "d1", componentId: "c1" }), create({ id: "i1", docId: "d1", componentId: "c1" }), true],
    ["a response of another component", openQuery("DocInteractionsByComponent", { docId: "d1", componentId: "c2" }), create({ id: "i1", docId: "d1", componentId: "c1" }), false],
    ["a response of another doc", openQuery("DocDetail", { docId: "d2" }), create({ id: "i1", docId: "d1", componentId: "c1" }), false],
    ["the doc's responses", openQuery("DocResponses", { docId: "d1" }), create({ id: "i1", docId: "d1", componentId: "c1" }), true],
    ["a content edit", openQuery("DocDetail", { docId: "d1" }), update({ id: "i1", docId: "d1" }, ["content"]), false],
    ["an edit that moves it to another component", openQuery("DocDetail", { docId: "d1" }), update({ id: "i1", docId: "d1" }, ["componentId"]), true],
    ["an edit of unknown fields", openQuery("DocDetail", { docId: "d1" }), update({ id: "i1", docId: "d1" }), true],
    ["a deletion of a cached one", openQuery("DocViewerInteractionsByComponent", { docId: "d1", componentId: "c1" }), removal({ id: "i1", docId: "d1", componentId: "c1" }), true],
    ["other queries", openQuery("Doc", { docId: "d1" }), create({ id: "i1", docId: "d1" }), false],
  ]);
});

describe("Page handler", () => {
  table(pageHandler, [
    ["a slug change of a page of the open doc", openQuery("DocDetail", { docId: "d1" }), update({ id: "p1", docId: "d1" }, ["slug"]), true],
    ["a content-only change", openQuery("Doc", { docId: "d1" }), update({ id: "p1", docId: "d1" }, ["content"]), false],
    ["a page of another doc", openQuery("Doc", { docId: "d2" }), update({ id: "p1", docId: "d1" }, ["position"]), false],
    ["a new page", openQuery("Doc", { docId: "d1" }), create({ id: "p2", docId: "d1" }), true],
    ["a deleted page known from the cache", openQuery("Doc", { docId: "d1" }), removal({ id: "p1", docId: "d1" }), true],
    ["other queries", openQuery("DocsList"), update({ id: "p1", docId: "d1" }, ["slug"]), false],
  ]);
});

describe("Follower handler", () => {
  const follow = (record: Record<string, unknown>): EntityChange => ({ item: record, itemId: "f", mutationType: "CREATE" });
  table(followerHandler, [
    ["the viewer's account always", openQuery("ViewerAccount"), follow({ followId: "u2", userId: "u1" }), true],
    ["the followed user's followers", openQuery("UserFollowersList", { userId: "u2" }), follow({ followId: "u2", userId: "u1" }), true],
    ["another user's followers", openQuery("UserFollowersList", { userId: "u3" }), follow({ followId: "u2", userId: "u1" }), false],
    ["the follower's following list", openQuery("UserFollowingList", { userId: "u1" }), follow({ followId: "u2", userId: "u1" }), true],
    ["another user's following list", openQuery("UserFollowingList", { userId: "u3" }), follow({ followId: "u2", userId: "u1" }), false],
    ["any following list for a record without follower", openQuery("UserFollowingList", { userId: "u3" }), follow({ followId: "u2", userId: null }), true],
    ["a profile", openQuery("UserDetail", { userId: "u2" }), follow({ followId: "u2", userId: "u1" }), false],
  ]);
});

describe("Comment handler", () => {
  const created = (docId: string): EntityChange => ({ item: { id: "c1", docId }, itemId: "c1", mutationType: "CREATE" });
  table(commentHandler, [
    ["the comments of the same doc", openQuery("DocCommentsList", { docId: "d1" }), created("d1"), true],
    ["the comments of another doc", openQuery("DocCommentsList", { docId: "d2" }), created("d1"), false],
    ["the reader of the same doc", openQuery("DocDetail", { docId: "d1" }), created("d1"), true],
    ["a comments query without docId", openQuery("DocCommentsList"), created("d1"), true],
    ["an update", openQuery("DocCommentsList", { docId: "d1" }), { ...created("d1"), mutationType: "UPDATE" }, false],
    ["another query", openQuery("DocsList"), created("d1"), false],
  ]);
});

describe("Organization, project and source handlers", () => {
  describe("organizations", () => {
    table(userHandler, [
      ["the viewer on a new account", openQuery("Viewer"), create({ id: "u9" }), true],
      ["the viewer on an edit", openQuery("Viewer"), update({ id: "u9" }, ["name"]), false],
      ["another query", openQuery("User", { userId: "u9" }), create({ id: "u9" }), false],
    ]);
  });
  describe("projects", () => {
    table(projectHandler, [
      ["the navigation", openQuery("AppNavigationProjects"), removal({ id: "p1" }), true],
      ["a list", openQuery("ProjectsList", { userId: "u1" }), create({ id: "p1" }), true],
      ["a detail", openQuery("ProjectDetail", { projectId: "p2" }), update({ id: "p1" }), true],
      ["the edit form", openQuery("ProjectEdit", { projectId: "p1" }), update({ id: "p1" }), false],
    ]);
  });
  describe("sources", () => {
    table(sourceHandler, [
      ["their project", openQuery("ProjectDetail", { projectId: "p1" }), create({ id: "s1", projectId: "p1" }), true],
      ["another project", openQuery("ProjectDetail", { projectId: "p2" }), create({ id: "s1", projectId: "p1" }), false],
      ["a deletion known only by id", openQuery("ProjectDetail", { projectId: "p2" }), removal(), true],
      ["another query", openQuery("ProjectsList"), create({ id: "s1", projectId: "p1" }), false],
    ]);
  });
});
