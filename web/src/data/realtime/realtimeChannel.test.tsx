// The whole channel against a real graphql-transport-ws service on loopback: ticket, socket, notification, cache.
import { readFileSync } from "node:fs";
import { createServer, type Server } from "node:http";
import { createRequire } from "node:module";
import type { AddressInfo } from "node:net";
import path from "node:path";
import { ApolloProvider, gql } from "@apollo/client";
import { render } from "@testing-library/react";
import { useServer } from "graphql-ws/use/ws";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import WebSocket, { WebSocketServer } from "ws";
import { createServiceClient, type ServiceClient } from "@/data/client/serviceClient";
import { RealtimeListener } from "./RealtimeListener";

// The socket server runs outside the bundler and so on Node's own copy of graphql; its schema must come from there.
const { buildSchema } = createRequire(import.meta.url)("graphql") as typeof import("graphql");
const schema = buildSchema(
  readFileSync(path.join(import.meta.dirname, "..", "..", "..", "..", "devservice", "src", "graphql", "schema.graphql"), "utf8"),
);

/** Pushes notifications to every open subscription. */
class NotificationFeed {
  #listeners = new Set<(value: unknown) => void>();
  publish(notification: unknown) {
    for (const listener of this.#listeners) listener({ onNotify: notification });
  }
  get subscribers() {
    return this.#listeners.size;
  }
  async *events() {
    const queue: unknown[] = [];
    let wake: (() => void) | null = null;
    const listener = (value: unknown) => {
      queue.push(value);
      wake?.();
    };
    this.#listeners.add(listener);
    try {
      for (;;) {
        while (queue.length > 0) yield queue.shift();
        await new Promise<void>((resolve) => (wake = resolve));
      }
    } finally {
      this.#listeners.delete(listener);
    }
  }
}

let server: Server;
let sockets: WebSocketServer;
let feed: NotificationFeed;
let port: number;
let issued: { id: string; ticket: string }[];
let initPayloads: unknown[];
let closes: number[];
let client: ServiceClient;

beforeEach(async () => {
  feed = new NotificationFeed();
  issued = [];
  initPayloads = [];
  closes = [];
  server = createServer((request, response) => {
    if (request.method === "POST" && request.url === "/auth/realtime" && request.headers["x-api-key"] === "dev-1") {
      const ticket = { id: `id-${issued.length}`, ticket: `ticket-${issued.length}` };
      issued.push(ticket);
      response.setHeader("content-type", "application/json");
      response.end(JSON.stringify({ endpoint: `ws://localhost:${port}/realtime`, ...ticket }));
      return;
    }
    response.statusCode = 404;
    response.end();
  });
  sockets = new WebSocketServer({ server, path: "/realtime" });
  sockets.on("connection", (socket) => socket.on("close", (code) => closes.push(code)));
  useServer(
    {
      schema,
      roots: { subscription: { onNotify: () => feed.events() } },
      onConnect: (ctx) => {
        initPayloads.push(ctx.connectionParams);
        const known = issued.some((t) => t.id === ctx.connectionParams?.id && t.ticket === ctx.connectionParams?.ticket);
        return known ? { expiresAt: new Date(Date.now() + 600_000).toISOString() } : false;
      },
    },
    sockets,
  );
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  port = (server.address() as AddressInfo).port;
  // jsdom's socket cannot run on the test runner's event classes; the ws client speaks the same protocol.
  client = createServiceClient({
    endpoint: `http://127.0.0.1:${port}/graphql`,
    deviceId: () => "dev-1",
    hasSession: () => false,
    webSocket: WebSocket as never,
  });
});

afterEach(async () => {
  client.realtime.dispose();
  for (const socket of sockets.clients) socket.terminate();
  await new Promise((resolve) => sockets.close(resolve));
  await new Promise((resolve) => server.close(resolve));
});

const docQuery = gql`
  query Doc($docId: ID!) {
    node(id: $docId) { ... on Doc { id content interactions { totalCount nodes { id } } } }
  }
`;

function seedDoc() {
  client.cache.writeQuery({
    query: docQuery,
    variables: { docId: "d1" },
    data: { node: { __typename: "Doc", id: "d1", content: "# Old", interactions: { __typename: "InteractionConnection", totalCount: 0, nodes: [] } } },
  });
}

const readDoc = () =>
  client.cache.readQuery<{ node: { content: string; interactions: { totalCount: number; nodes: { id: string }[] } } }>({
    query: docQuery,
    variables: { docId: "d1" },
  })?.node;

function listen(enabled = true) {
  return render(
    <ApolloProvider client={client}>
      <RealtimeListener enabled={enabled} viewerId="u1" />
    </ApolloProvider>,
  );
}

const page = { __typename: "Page", id: "p1", docId: "d1", parentPageId: null, name: "Intro", slug: "intro", summary: null, content: "# New", position: 0, isRoot: true, hasChildren: false, pathSlugs: [], modified: "2025-06-01T00:00:00Z" };

describe("realtime channel", () => {
  it("admits the socket with the fetched ticket and applies notifications to the cache through the handlers", async () => {
    seedDoc();
    listen();
    await vi.waitFor(() => expect(feed.subscribers).toBe(1));
    expect(initPayloads).toEqual([{ id: "id-0", ticket: "ticket-0" }]);

    feed.publish({ id: "n1", mutationType: "UPDATE", changedFields: ["content"], itemId: "p1", itemType: "PAGE", item: page });
    await vi.waitFor(() => expect(readDoc()?.content).toBe("# New"));

    feed.publish({
      id: "n2",
      mutationType: "CREATE",
      changedFields: null,
      itemId: "i1",
      itemType: "INTERACTION",
      item: { __typename: "Interaction", id: "i1", userId: "u2", componentId: "c1", private: false, created: "2025-06-01T00:00:00Z", docId: "d1", content: '{"kind":"vote"}' },
    });
    await vi.waitFor(() => expect(readDoc()?.interactions).toEqual({ __typename: "InteractionConnection", totalCount: 1, nodes: [{ __typename: "Interaction", id: "i1" }] }));
    expect(client.cache.extract()["Interaction:i1"]).toMatchObject({ docId: "d1", content: '{"kind":"vote"}' });
  });

  it("keeps no socket while disabled, and closes it normally when the listener stops", async () => {
    const view = listen(false);
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(issued).toEqual([]);
    view.rerender(
      <ApolloProvider client={client}>
        <RealtimeListener enabled viewerId="u1" />
      </ApolloProvider>,
    );
    await vi.waitFor(() => expect(feed.subscribers).toBe(1));
    view.unmount();
    await vi.waitFor(() => expect(closes).toEqual([1000]));
  });
});
