import { ApolloProvider } from "@apollo/client";
import { render, screen, waitFor } from "@testing-library/react";
import { createServer, type IncomingHttpHeaders, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import type { ReactNode } from "react";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { createScriptedClient } from "@/data/testing/scriptedClient";
import type { MdxDocumentRecord } from "@/documents/runtime/contexts";
import { INTERACTION_PAGE_SIZE } from "./componentInteractions";
import { useDataSource } from "./useDataSource";

// A real HTTP server on loopback stands for remote tables; each path answers as set below.
interface Route {
  status?: number;
  body: string;
  /** Held until the test lets it go. */
  hold?: Promise<void>;
}
const routes = new Map<string, Route>();
const seenHeaders: IncomingHttpHeaders[] = [];
let server: Server;
let origin: string;

beforeAll(async () => {
  server = createServer(async (request, response) => {
    seenHeaders.push(request.headers);
    const route = routes.get(request.url ?? "");
    if (!route) return void response.writeHead(404).end();
    await route.hold;
    response.writeHead(route.status ?? 200, { "access-control-allow-origin": "*" }).end(route.body);
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
});
afterAll(() => new Promise<void>((resolve) => server.close(() => resolve())));

function Shown({ source, doc = null }: { source: unknown; doc?: MdxDocumentRecord | null }) {
  const dataSet = useDataSource({ source, doc });
  return <pre data-testid="set">{JSON.stringify({ status: dataSet.status, error: dataSet.error, rows: dataSet.rows })}</pre>;
}

const shown = () => JSON.parse(screen.getByTestId("set").textContent ?? "{}") as { status: string; error: string | null; rows: unknown[] };

describe("remote data sources", () => {
  it.each<[string, Route, string | undefined, { status: string; error: string | null; rows: unknown[] }]>([
    ["a JSON list", { body: '[{"a":1},2]' }, undefined, { status: "ready", error: null, rows: [{ a: 1 }, { label: "Item 2", value: 2 }] }],
    ["a JSON object with rows", { body: '{"rows":[{"b":2}]}' }, undefined, { status: "ready", error: null, rows: [{ b: 2 }] }],
    ["CSV", { body: "city,visits\nLisbon,3\n" }, "csv", { status: "ready", error: null, rows: [{ city: "Lisbon", visits: "3" }] }],
    ["an empty JSON list", { body: "[]" }, undefined, { status: "empty", error: null, rows: [] }],
    ["a failed request", { status: 503, body: "down" }, undefined, { status: "error", error: "Request failed with status 503", rows: [] }],
  ])("%s", async (path, route, format, expected) => {
    routes.set(`/${encodeURIComponent(path)}`, route);
    render(<Shown source={{ type: "url", url: `${origin}/${encodeURIComponent(path)}`, format }} />);
    expect(shown().status).toBe("loading");
    await waitFor(() => expect(shown()).toEqual(expected));
  });

  it("shows the parser's message for an answer that is not JSON", async () => {
    routes.set("/broken", { body: "{oops" });
    render(<Shown source={{ type: "url", url: `${origin}/broken` }} />);
    await waitFor(() => expect(shown().status).toBe("error"));
    expect(shown().error).toMatch(/JSON/);
  });

  it("sends no sign-in headers or cookies", async () => {
    routes.set("/plain", { body: "[]" });
    seenHeaders.length = 0;
    render(<Shown source={{ type: "url", url: `${origin}/plain` }} />);
    await waitFor(() => expect(shown().status).toBe("empty"));
    expect(seenHeaders).toHaveLength(1);
    expect(seenHeaders[0]).not.toHaveProperty("authorization");
    expect(seenHeaders[0]).not.toHaveProperty("dpop");
    expect(seenHeaders[0]).not.toHaveProperty("cookie");
    expect(seenHeaders[0]).not.toHaveProperty("x-api-key");
  });

  it.each(["javascript:fetch('/x')", "file:///etc/passwd", "/graphql", "data:application/json,[1]"])("fetches nothing from %s", async (url) => {
    seenHeaders.length = 0;
    render(<Shown source={{ type: "url", url }} />);
    await waitFor(() => expect(shown()).toEqual({ status: "error", error: null, rows: [] }));
    expect(seenHeaders).toHaveLength(0);
  });

  it("is empty at once for an empty address", () => {
    render(<Shown source={{ type: "url", url: "  " }} />);
    expect(shown()).toEqual({ status: "empty", error: null, rows: [] });
  });

  it("never lets a stale answer overwrite the newer one", async () => {
    let release = () => {};
    routes.set("/slow", { body: '[{"from":"slow"}]', hold: new Promise<void>((resolve) => (release = resolve)) });
    routes.set("/fast", { body: '[{"from":"fast"}]' });
    const view = render(<Shown source={{ type: "url", url: `${origin}/slow` }} />);
    view.rerender(<Shown source={{ type: "url", url: `${origin}/fast` }} />);
    await waitFor(() => expect(shown().rows).toEqual([{ from: "fast" }]));
    release();
    await new Promise((resolve) => setTimeout(resolve, 100));
    expect(shown().rows).toEqual([{ from: "fast" }]);
  });
});

describe("submission sources", () => {
  const submit = (n: number, componentId = "survey") => ({
    __typename: "Interaction",
    id: `int_${String(n).padStart(3, "0")}`,
    userId: "u",
    componentId,
    private: false,
    created: new Date(Date.UTC(2026, 2, 1, 0, n)).toISOString(),
    docId: "doc_1",
    content: { kind: "submit", values: { color: n % 3 === 0 ? "blue" : "red" } },
  });
  const stored = Array.from({ length: 60 }, (_, index) => submit(index + 1));

  function pagedAnswer(field: "interactions" | "viewerInteractions") {
    return ({ offset, limit }: Record<string, unknown>) => {
      const start = Number(offset);
      const nodes = stored.slice(start, start + Number(limit));
      return {
        node: { __typename: "Doc", id: "doc_1", [field]: { nodes, pageInfo: { hasPreviousPage: start > 0, hasNextPage: start + nodes.length < stored.length } } },
      };
    };
  }

  const withClient = (client: ReturnType<typeof createScriptedClient>["client"], children: ReactNode) => <ApolloProvider client={client}>{children}</ApolloProvider>;
  const doc = (nodes: unknown[]): MdxDocumentRecord => ({ id: "doc_1", interactions: { nodes: nodes as never }, viewerInteractions: { nodes: [] } });

  it("counts every stored record, fetched page by page, after the document's own list", async () => {
    const { client, calls } = createScriptedClient({ DocInteractionsByComponent: pagedAnswer("interactions") });
    render(withClient(client, <Shown source={{ type: "submissions", componentId: "survey", scope: "doc", groupKey: "color" }} doc={doc(stored.slice(0, 5))} />));
    expect(shown().rows).toEqual([
      { color: "red", count: 4 },
      { color: "blue", count: 1 },
    ]);
    await waitFor(() =>
      expect(shown().rows).toEqual([
        { color: "red", count: 40 },
        { color: "blue", count: 20 },
      ]),
    );
    expect(calls.DocInteractionsByComponent).toBe(Math.ceil(stored.length / INTERACTION_PAGE_SIZE));
  });

  it("asks for the viewer's own records in the viewer scope", async () => {
    const { client, calls } = createScriptedClient({ DocViewerInteractionsByComponent: pagedAnswer("viewerInteractions") });
    render(withClient(client, <Shown source={{ type: "submissions", componentId: "survey" }} doc={doc([])} />));
    await waitFor(() => expect(shown().rows).toEqual([{ group: "Submissions", count: 60 }]));
    expect(calls.DocInteractionsByComponent).toBeUndefined();
  });

  it("keeps the document's rows when fetching fails, and fails only when it has none", async () => {
    const failing = () => {
      throw new Error("Not allowed");
    };
    const first = createScriptedClient({ DocInteractionsByComponent: failing });
    const view = render(withClient(first.client, <Shown source={{ type: "submissions", componentId: "survey", scope: "doc" }} doc={doc(stored.slice(0, 2))} />));
    await waitFor(() => expect(first.calls.DocInteractionsByComponent).toBe(1));
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(shown()).toEqual({ status: "ready", error: null, rows: [{ group: "Submissions", count: 2 }] });
    view.unmount();

    const second = createScriptedClient({ DocInteractionsByComponent: failing });
    render(withClient(second.client, <Shown source={{ type: "submissions", componentId: "survey", scope: "doc" }} doc={doc([])} />));
    await waitFor(() => expect(shown()).toEqual({ status: "error", error: "Not allowed", rows: [] }));
  });
});
