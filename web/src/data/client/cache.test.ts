import { gql } from "@apollo/client";
import { describe, expect, it } from "vitest";
import { createServiceCache } from "./cache";

describe("service cache policies", () => {
  it("combines the fields of the doc namespace and of a device without id across results", () => {
    const cache = createServiceCache();
    const searchA = gql`query A { doc { byTag: docs(tag: "a") { totalCount } } device { __typename usage { dailyCount } } }`;
    const searchB = gql`query B { doc { byTag: docs(tag: "b") { totalCount } } device { __typename limits { canUse } } }`;
    cache.writeQuery({ query: searchA, data: { doc: { __typename: "DocNamespace", byTag: { __typename: "C", totalCount: 1 } }, device: { __typename: "Device", usage: { __typename: "U", dailyCount: 3 } } } });
    cache.writeQuery({ query: searchB, data: { doc: { __typename: "DocNamespace", byTag: { __typename: "C", totalCount: 2 } }, device: { __typename: "Device", limits: { __typename: "L", canUse: true } } } });
    expect(cache.readQuery({ query: searchA })).toMatchObject({ doc: { byTag: { totalCount: 1 } }, device: { usage: { dailyCount: 3 } } });
    expect(cache.readQuery({ query: searchB })).toMatchObject({ doc: { byTag: { totalCount: 2 } }, device: { limits: { canUse: true } } });
  });

  it("keeps the known viewer when a result brings none", () => {
    const cache = createServiceCache();
    const query = gql`query V { viewer { __typename name } }`;
    cache.writeQuery({ query, data: { viewer: { __typename: "User", name: "Riley" } } });
    cache.writeQuery({ query, data: { viewer: null } });
    expect(cache.readQuery({ query })).toEqual({ viewer: { __typename: "User", name: "Riley" } });
  });

  it("keeps a document's preset avatar and cover apart, though both come without an id of their own", () => {
    const cache = createServiceCache();
    const query = gql`query D { doc(id: "d1") { __typename id avatar { __typename id kind presetKey } cover { __typename id kind presetKey } } }`;
    const avatar = { __typename: "Artwork", id: "", kind: "EMOJI", presetKey: "emoji-rocket" };
    const cover = { __typename: "Artwork", id: "", kind: "ILLUSTRATION", presetKey: "cover-travel" };
    cache.writeQuery({ query, data: { doc: { __typename: "Doc", id: "d1", avatar, cover } } });
    expect(cache.readQuery<{ doc: { avatar: unknown; cover: unknown } }>({ query })?.doc).toMatchObject({ avatar, cover });
  });

  it.each([
    ["JSON text", '{"kind":"boardItem","title":"A"}', { kind: "boardItem", title: "A" }],
    ["plain text", "not json", "not json"],
    ["an object", { kind: "calendarEvent" }, { kind: "calendarEvent" }],
  ])("reads an interaction's content given as %s", (_name, content, expected) => {
    const cache = createServiceCache();
    const fragment = gql`fragment C on Interaction { id content }`;
    cache.writeFragment({ fragment, data: { __typename: "Interaction", id: "i1", content } });
    expect(cache.readFragment<{ content: unknown }>({ fragment, id: "Interaction:i1" })?.content).toEqual(expected);
  });
});

describe("a paged list in the cache", () => {
  const list = gql`
    query L($offset: Int = 0, $limit: Int = 3, $search: String) {
      device { __typename id docs(offset: $offset, limit: $limit, search: $search) { nodes { __typename id } pageInfo { __typename hasPreviousPage hasNextPage } } }
    }
  `;
  type Page = { ids: string[]; more: boolean };
  const answer = ({ ids, more }: Page) => ({
    device: { __typename: "Device", id: "device-1", docs: { __typename: "DocConnection", nodes: ids.map((id) => ({ __typename: "Doc", id })), pageInfo: { __typename: "PageInfo", hasPreviousPage: false, hasNextPage: more } } },
  });
  const write = (cache: ReturnType<typeof createServiceCache>, variables: Record<string, unknown>, page: Page) => cache.writeQuery({ query: list, variables, data: answer(page) });
  const read = (cache: ReturnType<typeof createServiceCache>, variables: Record<string, unknown>) => {
    const docs = cache.readQuery<ReturnType<typeof answer>>({ query: list, variables })?.device.docs;
    return docs && { ids: docs.nodes.map((node) => node.id), more: docs.pageInfo.hasNextPage };
  };

  // Each case: the pages written in order ([offset, limit, page]), then the window read and what it shows.
  it.each<[string, [number, number, Page][], [number, number], Page]>([
    ["puts the next page after the loaded ones and takes its page info", [[0, 3, { ids: ["a", "b", "c"], more: true }], [3, 3, { ids: ["d"], more: false }]], [0, 6], { ids: ["a", "b", "c", "d"], more: false }],
    ["ends the list on an empty last page", [[0, 3, { ids: ["a", "b", "c"], more: true }], [3, 3, { ids: [], more: false }]], [0, 6], { ids: ["a", "b", "c"], more: false }],
    ["keeps the later pages when the first page is fetched again", [[0, 3, { ids: ["a", "b", "c"], more: true }], [3, 3, { ids: ["d", "e"], more: false }], [0, 3, { ids: ["a", "b", "c"], more: true }]], [0, 6], { ids: ["a", "b", "c", "d", "e"], more: false }],
    ["shows a node once when a deletion shifts the first page onto the next", [[0, 3, { ids: ["a", "b", "c"], more: true }], [3, 3, { ids: ["d", "e"], more: false }], [0, 3, { ids: ["a", "c", "d"], more: true }]], [0, 6], { ids: ["a", "c", "d", "e"], more: false }],
    ["drops what followed a page that ends the list", [[0, 3, { ids: ["a", "b", "c"], more: true }], [3, 3, { ids: ["d", "e"], more: false }], [0, 6, { ids: ["a", "b"], more: false }]], [0, 6], { ids: ["a", "b"], more: false }],
    ["gives a smaller window only its own nodes, and says more follow", [[0, 3, { ids: ["a", "b", "c"], more: true }], [3, 3, { ids: ["d"], more: false }]], [0, 2], { ids: ["a", "b"], more: true }],
    ["gives a later window the nodes from its offset", [[0, 3, { ids: ["a", "b", "c"], more: true }], [3, 3, { ids: ["d"], more: false }]], [3, 3], { ids: ["d"], more: false }],
  ])("%s", (_name, pages, [offset, limit], shown) => {
    const cache = createServiceCache();
    for (const [pageOffset, pageLimit, page] of pages) write(cache, { offset: pageOffset, limit: pageLimit }, page);
    expect(read(cache, { offset, limit })).toEqual(shown);
  });

  it("leaves a deleted node out of every window, and keeps lists with other arguments apart", () => {
    const cache = createServiceCache();
    write(cache, { offset: 0, limit: 3 }, { ids: ["a", "b", "c"], more: true });
    write(cache, { offset: 3, limit: 3 }, { ids: ["d"], more: false });
    write(cache, { offset: 0, limit: 3, search: "x" }, { ids: ["x"], more: false });
    cache.evict({ id: "Doc:b" });
    expect(read(cache, { offset: 0, limit: 3 })).toEqual({ ids: ["a", "c", "d"], more: false });
    expect(read(cache, { offset: 0, limit: 3, search: "x" })).toEqual({ ids: ["x"], more: false });
  });
});
