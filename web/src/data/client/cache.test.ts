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
