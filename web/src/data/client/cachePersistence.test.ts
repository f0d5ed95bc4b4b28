// @vitest-environment jsdom
import { gql, type ApolloClient, type NormalizedCacheObject } from "@apollo/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeFetch } from "@/data/testing/fakeFetch";
import { CACHE_IDENTITY_KEY, CachePersistence, expectedCacheIdentity, SCHEMA_VERSION_KEY } from "./cachePersistence";
import { createServiceClient } from "./serviceClient";

const ENDPOINT = "https://api.velkora.test/graphql";
const SNAPSHOT_KEY = "apollo-cache-persist";
const query = gql`query Note { note { __typename id text } }`;
const u1 = { session: true as const, sub: "u1" };
const u2 = { session: true as const, sub: "u2" };

let client: ApolloClient<NormalizedCacheObject>;
let persistence: CachePersistence;

function writeNote(text: string) {
  client.cache.writeQuery({ query, data: { note: { __typename: "Note", id: "n1", text } } });
}

function storeSnapshot(identity: string, text = "stored") {
  localStorage.setItem(SCHEMA_VERSION_KEY, "3");
  localStorage.setItem(CACHE_IDENTITY_KEY, identity);
  localStorage.setItem(SNAPSHOT_KEY, JSON.stringify({ "Note:n1": { __typename: "Note", id: "n1", text }, ROOT_QUERY: { __typename: "Query", note: { __ref: "Note:n1" } } }));
}

const cachedText = () => client.cache.readQuery<{ note: { text: string } }>({ query })?.note.text;

beforeEach(() => {
  localStorage.clear();
  installFakeFetch();
  client = createServiceClient({ endpoint: ENDPOINT, deviceId: () => "d", hasSession: () => false });
  persistence = new CachePersistence(client, ENDPOINT, localStorage);
});

afterEach(() => {
  persistence.stop();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("cache persistence", () => {
  it("writes the identity as endpoint then token", () => {
    expect(expectedCacheIdentity(ENDPOINT, u1)).toBe(`{"apiEndpoint":"${ENDPOINT}","token":"u1"}`);
    expect(expectedCacheIdentity(ENDPOINT, { session: true })).toBe(`{"apiEndpoint":"${ENDPOINT}","token":"present"}`);
    expect(expectedCacheIdentity(ENDPOINT, null)).toBe(`{"apiEndpoint":"${ENDPOINT}","token":"anonymous"}`);
  });

  it("restores a snapshot stored for the same endpoint and user", async () => {
    storeSnapshot(expectedCacheIdentity(ENDPOINT, u1));
    await persistence.activate(u1);
    expect(cachedText()).toBe("stored");
  });

  it.each([
    ["for nobody signed in", expectedCacheIdentity(ENDPOINT, null), "3"],
    ["under another endpoint", expectedCacheIdentity("https://staging.velkora.test/graphql", u1), "3"],
    ["under another schema version", expectedCacheIdentity(ENDPOINT, u1), "2"],
  ])("purges instead of restoring a snapshot stored %s", async (_name, identity, version) => {
    storeSnapshot(identity);
    localStorage.setItem(SCHEMA_VERSION_KEY, version);
    await persistence.activate(u1);
    expect(cachedText()).toBeUndefined();
    expect(localStorage.getItem(SNAPSHOT_KEY)).toBeNull();
    expect(localStorage.getItem(SCHEMA_VERSION_KEY)).toBe("3");
    expect(localStorage.getItem(CACHE_IDENTITY_KEY)).toBe(expectedCacheIdentity(ENDPOINT, u1));
  });

  it("keeps what the page already holds instead of restoring over it, and stores it at once", async () => {
    storeSnapshot(expectedCacheIdentity(ENDPOINT, u1));
    writeNote("in memory");
    await persistence.activate(u1);
    expect(cachedText()).toBe("in memory");
    expect(localStorage.getItem(SNAPSHOT_KEY)).toContain("in memory");
  });

  it("keeps every stored record the page has not fetched yet when an answer landed before persistence started", async () => {
    storeSnapshot(expectedCacheIdentity(ENDPOINT, null), "kept answer");
    const other = gql`query Other { other { __typename id label } }`;
    client.cache.writeQuery({ query: other, data: { other: { __typename: "Other", id: "o1", label: "fetched first" } } });
    await persistence.activate(null);
    expect(cachedText()).toBe("kept answer");
    expect(client.cache.readQuery<{ other: { label: string } }>({ query: other })?.other.label).toBe("fetched first");
    const stored = localStorage.getItem(SNAPSHOT_KEY) ?? "";
    expect(stored).toContain("kept answer");
    expect(stored).toContain("fetched first");
  });

  it("writes a snapshot one second after the last cache write", async () => {
    await persistence.activate(u1);
    vi.useFakeTimers();
    writeNote("first");
    await vi.advanceTimersByTimeAsync(600);
    writeNote("second");
    await vi.advanceTimersByTimeAsync(999);
    expect(localStorage.getItem(SNAPSHOT_KEY)).toBeNull();
    await vi.advanceTimersByTimeAsync(1);
    expect(localStorage.getItem(SNAPSHOT_KEY)).toContain("second");
  });

  it("does not write a snapshot beyond 1,048,576 characters: the stored one goes and writing pauses", async () => {
    await persistence.activate(u1);
    vi.useFakeTimers();
    writeNote("small");
    await vi.advanceTimersByTimeAsync(1000);
    expect(localStorage.getItem(SNAPSHOT_KEY)).toContain("small");
    writeNote("x".repeat(1_048_576));
    await vi.advanceTimersByTimeAsync(1000);
    expect(localStorage.getItem(SNAPSHOT_KEY)).toBeNull();
    writeNote("small again");
    await vi.advanceTimersByTimeAsync(1000);
    expect(localStorage.getItem(SNAPSHOT_KEY)).toBeNull();
  });

  it("empties the cache and the snapshot when another user signs in, and persists for the new one", async () => {
    await persistence.activate(u1);
    writeNote("u1's");
    await persistence.activate(u2);
    expect(cachedText()).toBeUndefined();
    expect(localStorage.getItem(CACHE_IDENTITY_KEY)).toBe(expectedCacheIdentity(ENDPOINT, u2));
    vi.useFakeTimers();
    writeNote("u2's");
    await vi.advanceTimersByTimeAsync(1000);
    expect(localStorage.getItem(SNAPSHOT_KEY)).toContain("u2's");
  });

  it("discards a persistence overtaken by a newer identity, leaving only the newer one writing", async () => {
    const first = persistence.activate(u1);
    const second = persistence.activate(u2);
    await Promise.all([first, second]);
    expect(localStorage.getItem(CACHE_IDENTITY_KEY)).toBe(expectedCacheIdentity(ENDPOINT, u2));
    vi.useFakeTimers();
    writeNote("after both");
    await vi.advanceTimersByTimeAsync(1000);
    expect(localStorage.getItem(SNAPSHOT_KEY)).toContain("after both");
    persistence.stop();
    writeNote("after stop");
    await vi.advanceTimersByTimeAsync(1000);
    expect(localStorage.getItem(SNAPSHOT_KEY)).not.toContain("after stop");
  });

  describe("a list gone through to its end", () => {
    const list = gql`
      query L($offset: Int = 0, $limit: Int = 20) {
        device { __typename id docs(offset: $offset, limit: $limit) { nodes { __typename id name summary } pageInfo { __typename hasNextPage } } }
      }
    `;
    type Answer = { device: { docs: { nodes: { id: string; name: string }[]; pageInfo: { hasNextPage: boolean } } } };
    // A thousand documents with a summary each: the whole list is more than a snapshot may hold.
    const page = (offset: number, limit: number, total: number) =>
      Array.from({ length: Math.max(0, Math.min(limit, total - offset)) }, (_, at) => ({ __typename: "Doc", id: `d${offset + at}`, name: `Doc ${offset + at}`, summary: "s".repeat(1_200) }));
    const writePages = (total: number) => {
      for (let offset = 0; offset < total; offset += 20) {
        client.cache.writeQuery({ query: list, variables: { offset, limit: 20 }, data: { device: { __typename: "Device", id: "device-1", docs: { __typename: "DocConnection", nodes: page(offset, 20, total), pageInfo: { __typename: "PageInfo", hasNextPage: offset + 20 < total } } } } });
      }
    };
    const restarted = async () => {
      persistence.stop();
      client = createServiceClient({ endpoint: ENDPOINT, deviceId: () => "d", hasSession: () => false });
      persistence = new CachePersistence(client, ENDPOINT, localStorage);
      await persistence.activate(u1);
      return client.cache.readQuery<Answer>({ query: list, variables: { offset: 0, limit: 50 } })?.device;
    };

    it.each([
      ["a thousand documents", 1000, 50, true],
      ["a list within one stored page", 30, 30, false],
    ])("is stored as its first page: %s", async (_name, total, kept, more) => {
      await persistence.activate(u1);
      writePages(total);
      await persistence.persist();
      const shown = await restarted();
      expect(shown?.docs.nodes.map((node) => node.name)).toEqual(Array.from({ length: kept }, (_, at) => `Doc ${at}`));
      expect(shown?.docs.pageInfo.hasNextPage).toBe(more);
    });

    it("leaves out the documents only its later pages showed, keeps one another query shows, and leaves the page's own cache whole", async () => {
      const one = gql`query One { pinned { __typename id name summary } }`;
      await persistence.activate(u1);
      writePages(1000);
      client.cache.writeQuery({ query: one, data: { pinned: { __typename: "Doc", id: "d700", name: "Doc 700", summary: "pinned" } } });
      await persistence.persist();
      const stored = JSON.parse(localStorage.getItem(SNAPSHOT_KEY) ?? "{}") as Record<string, unknown>;
      expect(Object.keys(stored).filter((id) => id.startsWith("Doc:d")).sort()).toEqual([...Array.from({ length: 50 }, (_, at) => `Doc:d${at}`), "Doc:d700"].sort());
      const lastPage = client.cache.readQuery<Answer>({ query: list, variables: { offset: 980, limit: 20 } })?.device;
      expect(lastPage?.docs.nodes.map((node) => node.name).at(-1)).toBe("Doc 999");
    });
  });

  it("keeps a charge's client secret in memory only, never in the stored snapshot", async () => {
    await persistence.activate(u1);
    const charge = gql`query Charge { charge { __typename id status clientSecret } }`;
    client.cache.writeQuery({ query: charge, data: { charge: { __typename: "Charge", id: "ch1", status: "requires_action", clientSecret: "ch1_secret_abc" } } });
    await persistence.activate(u1);
    const stored = localStorage.getItem(SNAPSHOT_KEY) ?? "";
    expect(stored).toContain("requires_action");
    expect(stored).not.toContain("ch1_secret_abc");
    expect(client.cache.readQuery<{ charge: { clientSecret: string } }>({ query: charge })?.charge.clientSecret).toBe("ch1_secret_abc");
  });
});
