import { gql } from "@apollo/client";
import { describe, expect, it, vi } from "vitest";
import { createScriptedClient } from "@/data/testing/scriptedClient";
import { handleNotification } from "./notifications";

const DocDetail = gql`query DocDetail($docId: ID!) { node(id: $docId) { ... on Doc { id name } } }`;

function clientWithOpenDoc() {
  const scripted = createScriptedClient({ DocDetail: () => ({ node: { __typename: "Doc", id: "d1", name: "Guide" } }) });
  const observable = scripted.client.watchQuery({ query: DocDetail, variables: { docId: "d1" } });
  observable.subscribe(() => {});
  return scripted;
}

describe("handling a notification", () => {
  it("starts the cache over for a null notification and ignores messages without data", async () => {
    const { client, calls } = clientWithOpenDoc();
    await vi.waitFor(() => expect(client.cache.extract()["Doc:d1"]).toBeDefined());
    await handleNotification(client, null);
    await handleNotification(client, {});
    expect(calls.DocDetail).toBe(1);
    await handleNotification(client, { onNotify: null });
    expect(calls.DocDetail).toBe(2);
    expect(client.cache.extract()["Doc:d1"]).toMatchObject({ name: "Guide" });
  });

  it("takes the type from the item when the item type is missing, and skips types without a handler", async () => {
    const { client, calls } = clientWithOpenDoc();
    await vi.waitFor(() => expect(client.cache.extract()["Doc:d1"]).toBeDefined());
    await handleNotification(client, { onNotify: { mutationType: "CREATE", itemId: "s1", item: { __typename: "Share", id: "s1", docId: "d1" } } });
    expect(calls.DocDetail).toBe(2);
    await handleNotification(client, { onNotify: { mutationType: "CREATE", itemType: "COMMENT", itemId: "m1", item: null } });
    expect(calls.DocDetail).toBe(2);
  });
});
