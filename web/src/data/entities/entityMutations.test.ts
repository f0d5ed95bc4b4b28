import { gql, type ObservableQuery } from "@apollo/client";
import { describe, expect, it, vi } from "vitest";
import { createScriptedClient } from "@/data/testing/scriptedClient";
import { recoverEntities } from "./cacheHelpers";
import { coalescedRefetch } from "./coalescedRefetch";
import { docMutationOptions } from "./docHandler";
import { notifyEntity } from "./entityChanges";
import { interactionHandler, interactionMutationOptions } from "./interactionHandler";

const UserDocsList = gql`query UserDocsList($userId: ID) { user(id: $userId) { id docs { nodes { id name userId } } } }`;
const ViewerCurrency = gql`query ViewerCurrency { viewer { id currency } }`;
const DocView = gql`query Doc($docId: ID!) { node(id: $docId) { ... on Doc { id name } } }`;
const DocDetail = gql`query DocDetail($docId: ID!) { node(id: $docId) { ... on Doc { id interactions { totalCount nodes { id docId componentId } } viewerInteractions { nodes { id docId } } } } }`;
// Shows the same lists under a name no handler refetches, so the cache steps can be seen on their own.
const InteractionsPanel = gql`query InteractionsPanel($docId: ID!) { node(id: $docId) { ... on Doc { id interactions { totalCount nodes { id docId componentId } } viewerInteractions { nodes { id docId } } } } }`;
const DeleteDoc = gql`mutation DeleteDoc($input: [DeleteDocInput!]!) { deleteDoc(input: $input) { id userId } }`;
const UpdateDoc = gql`mutation UpdateDoc($input: [UpdateDocInput!]!) { updateDoc(input: $input) { id name } }`;
const CreateInteraction = gql`mutation CreateInteraction($input: [CreateInteractionInput!]!) { createInteraction(input: $input) { id docId componentId } }`;

// What the service holds: renames are kept, so refetches answer with the current name.
const names: Record<string, string> = {};
const doc = (id: string) => ({ __typename: "Doc", id, name: names[id] ?? "Guide", userId: "u1" });
const interactionsAnswer = () => ({
  node: {
    __typename: "Doc",
    id: "d1",
    interactions: { __typename: "InteractionConnection", totalCount: 1, nodes: [{ __typename: "Interaction", id: "i0", docId: "d1", componentId: "c1" }] },
    viewerInteractions: { __typename: "InteractionConnection", nodes: [] },
  },
});

const script = {
  UserDocsList: () => ({ user: { __typename: "User", id: "u1", docs: { __typename: "DocConnection", nodes: [doc("d1"), doc("d2")] } } }),
  ViewerCurrency: () => ({ viewer: { __typename: "User", id: "u1", currency: "EUR" } }),
  Doc: (v: Record<string, unknown>) => ({ node: doc(String(v.docId)) }),
  DocDetail: interactionsAnswer,
  InteractionsPanel: interactionsAnswer,
  DeleteDoc: (v: Record<string, unknown>) => ({ deleteDoc: (v.input as { id: string }[]).map(({ id }) => doc(id)) }),
  UpdateDoc: (v: Record<string, unknown>) => {
    const { id, name } = v.input as { id: string; name: string };
    names[id] = name;
    return { updateDoc: [{ __typename: "Doc", id, name }] };
  },
  CreateInteraction: () => ({ createInteraction: [{ __typename: "Interaction", id: "i1", docId: "d1", componentId: "c1" }] }),
};

async function watch(client: ReturnType<typeof createScriptedClient>["client"], query: typeof UserDocsList, variables = {}) {
  const observable = client.watchQuery({ query, variables });
  const results: unknown[] = [];
  observable.subscribe((result) => results.push(result.data));
  await vi.waitFor(() => expect(results.length).toBeGreaterThan(0));
  return { observable, results };
}

describe("entity mutation options", () => {
  it("a DeleteDoc result evicts the doc with its pages, subpages, versions, shares, chats, comments and interactions", async () => {
    const { client } = createScriptedClient(script);
    const ref = (id: string) => ({ __ref: id });
    client.cache.restore({
      ROOT_QUERY: { __typename: "Query", keep: [ref("Doc:d1"), ref("Page:p1"), ref("Page:p2"), ref("Version:v1"), ref("Share:s1"), ref("Chat:c1"), ref("Comment:m1"), ref("Interaction:i1"), ref("Page:other")] },
      "Doc:d1": { __typename: "Doc", id: "d1" },
      "Page:p1": { __typename: "Page", id: "p1", docId: "d1", parentPageId: null },
      "Page:p2": { __typename: "Page", id: "p2", docId: "d1", parentPageId: "p1" },
      "Version:v1": { __typename: "Version", id: "v1", docId: "d1", pageId: "p2" },
      "Share:s1": { __typename: "Share", id: "s1", docId: "d1" },
      "Chat:c1": { __typename: "Chat", id: "c1", docId: "d1" },
      "Comment:m1": { __typename: "Comment", id: "m1", docId: "d1" },
      "Interaction:i1": { __typename: "Interaction", id: "i1", docId: "d1" },
      "Page:other": { __typename: "Page", id: "other", docId: "d2" },
    });
    await client.mutate({ mutation: DeleteDoc, variables: { input: [{ id: "d1" }] }, ...docMutationOptions });
    expect(Object.keys(client.cache.extract()).sort()).toEqual(["Page:other", "ROOT_MUTATION", "ROOT_QUERY"]);
  });

  it("fetches again only the open queries the change affects, and the others still show the cache", async () => {
    const { client, calls } = createScriptedClient(script);
    const list = await watch(client, UserDocsList, { userId: "u1" });
    await watch(client, ViewerCurrency);
    const docView = await watch(client, DocView, { docId: "d1" });
    await client.mutate({ mutation: UpdateDoc, variables: { input: { id: "d1", name: "Renamed" } }, ...docMutationOptions });
    await vi.waitFor(() => expect(calls.UserDocsList).toBe(2));
    expect(calls).toMatchObject({ ViewerCurrency: 1, Doc: 1 });
    expect(docView.results.at(-1)).toMatchObject({ node: { name: "Renamed" } });
    expect(list.observable.getCurrentResult().data?.user.docs.nodes[0].name).toBe("Renamed");
  });

  it("creating an interaction appends it once to the doc's argument-less lists and raises their count", async () => {
    const { client } = createScriptedClient(script);
    await watch(client, InteractionsPanel, { docId: "d1" });
    client.cache.writeQuery({
      query: gql`query Filtered { node(id: "d1") { ... on Doc { id interactions(componentId: "c9") { nodes { id } } } } }`,
      data: { node: { __typename: "Doc", id: "d1", interactions: { __typename: "InteractionConnection", nodes: [] } } },
    });
    for (let i = 0; i < 2; i++) {
      await client.mutate({ mutation: CreateInteraction, variables: { input: [{ docId: "d1", componentId: "c1" }] }, ...interactionMutationOptions });
    }
    const docRecord = client.cache.extract()["Doc:d1"] as Record<string, { totalCount?: number; nodes: { __ref: string }[] }>;
    expect(docRecord.interactions).toEqual({ __typename: "InteractionConnection", totalCount: 2, nodes: [{ __ref: "Interaction:i0" }, { __ref: "Interaction:i1" }] });
    expect(docRecord.viewerInteractions.nodes).toEqual([{ __ref: "Interaction:i1" }]);
    expect(docRecord['interactions({"componentId":"c9"})'].nodes).toEqual([]);
  });

  it("removes a deleted interaction from its doc's lists without going below zero", async () => {
    const { client } = createScriptedClient(script);
    await watch(client, InteractionsPanel, { docId: "d1" });
    interactionHandler.delete!(client.cache, "i0");
    interactionHandler.delete!(client.cache, "i0", { id: "i0", docId: "d1" });
    const docRecord = client.cache.extract()["Doc:d1"] as Record<string, { totalCount?: number; nodes: unknown[] }>;
    expect(docRecord.interactions).toMatchObject({ totalCount: 0, nodes: [] });
    expect(client.cache.extract()["Interaction:i0"]).toBeUndefined();
  });

  it("answers CreateInteraction optimistically with a marked record of the input", () => {
    vi.useFakeTimers({ now: new Date("2025-01-02T03:04:05Z") });
    const answer = interactionHandler.optimisticResponse!({ docId: "d1", componentId: "c1", content: { kind: "vote" } });
    vi.useRealTimers();
    expect(answer).toEqual({
      createInteraction: [
        {
          __typename: "Interaction",
          id: expect.stringMatching(/^[0-9A-HJKMNP-TV-Z]{26}-optimistic$/),
          userId: null,
          private: null,
          docId: "d1",
          componentId: "c1",
          content: { kind: "vote" },
          created: "2025-01-02T03:04:05.000Z",
        },
      ],
    });
    expect(interactionHandler.optimisticResponse!({ docId: "d1", componentId: "c1" })).toMatchObject({
      createInteraction: [{ content: null }],
    });
  });
});

describe("coalesced refetch", () => {
  it("costs one refetch for any number of changes in one turn and exactly one more for changes during it", async () => {
    let release!: () => void;
    let refetches = 0;
    const query = {
      refetch: vi.fn(() => {
        refetches++;
        return new Promise<void>((resolve) => (release = resolve));
      }),
    } as unknown as ObservableQuery;
    const first = coalescedRefetch(query);
    expect(coalescedRefetch(query)).toBe(first);
    expect(refetches).toBe(0);
    await vi.waitFor(() => expect(refetches).toBe(1));
    coalescedRefetch(query);
    coalescedRefetch(query);
    release();
    await vi.waitFor(() => expect(refetches).toBe(2));
    release();
    await first;
    expect(refetches).toBe(2);
    const next = coalescedRefetch(query);
    expect(next).not.toBe(first);
    await vi.waitFor(() => expect(refetches).toBe(3));
    release();
    await next;
  });
});

describe("notifications and recovery", () => {
  it("takes the cached record as the previous one of a deletion and names the type from the item type", async () => {
    const { client, calls } = createScriptedClient(script);
    await watch(client, InteractionsPanel, { docId: "d1" });
    await watch(client, DocDetail, { docId: "d1" });
    // DocDetail was answered from the cache the panel filled.
    expect(calls).toEqual({ InteractionsPanel: 1 });
    const panel = client.cache.readQuery<{ node: { interactions: unknown } }>({ query: InteractionsPanel, variables: { docId: "d1" } });
    expect(panel?.node.interactions).toMatchObject({ totalCount: 1 });
    const deletion = notifyEntity(client, interactionHandler, { mutationType: "DELETE", itemType: "INTERACTION", itemId: "i0", item: null });
    expect((client.cache.extract()["Doc:d1"] as { interactions: unknown }).interactions).toMatchObject({ totalCount: 0, nodes: [] });
    await deletion;
    expect(calls).toEqual({ InteractionsPanel: 1, DocDetail: 1 });
    await notifyEntity(client, interactionHandler, { mutationType: "TOUCH", itemType: "INTERACTION", itemId: "i0" } as never);
    await notifyEntity(client, interactionHandler, null);
    expect(calls).toEqual({ InteractionsPanel: 1, DocDetail: 1 });
  });

  it("recovery drops every cached doc part and fetches the open queries again", async () => {
    const { client, calls } = createScriptedClient(script);
    await watch(client, DocDetail, { docId: "d1" });
    await watch(client, ViewerCurrency);
    await recoverEntities(client);
    expect(calls).toMatchObject({ DocDetail: 2, ViewerCurrency: 2 });
    expect(client.cache.extract()["User:u1"]).toBeDefined();
  });
});
