// @vitest-environment jsdom
import { ApolloLink, Observable, gql, execute, type FetchResult } from "@apollo/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge } from "../../../tests/support/fakeBridge";
import { CreateComment, Viewer } from "@/data/operations";
import { resolveDeviceId } from "@/data/storage/deviceId";
import { installFakeFetch, json, type FakeFetch } from "@/data/testing/fakeFetch";
import { classifyLinkFailure, createTimingLink } from "./links";
import { createServiceClient } from "./serviceClient";

const ENDPOINT = "https://api.velkora.test/graphql";
const ULID = /^[0-9A-HJKMNP-TV-Z]{26}$/;
const viewer = { viewer: { __typename: "User", id: "u1", name: "Riley", username: "riley", avatar: null, organizations: { __typename: "UserConnection", nodes: [] } } };

let network: FakeFetch;

beforeEach(() => {
  localStorage.clear();
  document.cookie = "deviceId=; expires=Thu, 01 Jan 1970 00:00:00 GMT";
  network = installFakeFetch();
  network.answer(json({ data: viewer }));
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

function clientFor({ session = false, deviceId = "dev-1" as string | null } = {}) {
  return createServiceClient({ endpoint: ENDPOINT, deviceId: () => deviceId, hasSession: () => session });
}

describe("device identifier", () => {
  it("makes a ULID when none is stored, stores it as JSON text and sends it with the very first request", async () => {
    const id = resolveDeviceId(null);
    expect(id).toMatch(ULID);
    expect(localStorage.getItem("deviceId")).toBe(JSON.stringify(id));
    await clientFor({ deviceId: id }).query({ query: Viewer });
    expect(network.requests[0].headers["x-api-key"]).toBe(id);
  });

  it.each([
    ["the cell's value", "from-cell", () => {}, "from-cell"],
    ["a stored JSON text", null, () => localStorage.setItem("deviceId", '"stored-json"'), "stored-json"],
    ["a stored raw text", null, () => localStorage.setItem("deviceId", "01RAWTEXT"), "01RAWTEXT"],
    ["the cookie when the stored value is no text", null, () => {
      localStorage.setItem("deviceId", "{\"not\":\"a string\"}");
      document.cookie = "deviceId=from-cookie";
    }, "from-cookie"],
  ])("uses %s", (_name, cell, arrange, expected) => {
    arrange();
    expect(resolveDeviceId(cell)).toBe(expected);
  });

  it("sends no device header while none is known", async () => {
    await clientFor({ deviceId: null }).query({ query: Viewer });
    expect(network.requests[0].headers).not.toHaveProperty("x-api-key");
  });
});

describe("HTTP stages", () => {
  it("posts the operation as JSON with the fixed headers", async () => {
    await clientFor().query({ query: Viewer });
    const [request] = network.requests;
    expect(request.url).toBe(ENDPOINT);
    expect(request.method).toBe("POST");
    expect(request.headers).toMatchObject({
      accept: "application/graphql-response+json,application/json;q=0.9",
      "content-type": "application/json",
      "apollo-require-preflight": "true",
      "x-api-key": "dev-1",
    });
    expect(Object.keys(request.body as object).sort()).toEqual(["extensions", "operationName", "query", "variables"]);
    expect(request.body).toMatchObject({ operationName: "Viewer", variables: {} });
    expect((request.body as { query: string }).query).toContain("fragment UserSummary on User");
  });

  it.each([
    ["a query that never got an answer", 3, "query", new TypeError("Failed to fetch")],
    ["a query failing with the Node text", 3, "query", new TypeError("fetch failed")],
    ["a mutation that never got an answer", 1, "mutation", new TypeError("Failed to fetch")],
    ["a query answered with HTTP 500", 1, "query", json({ errors: [{ message: "boom" }] }, { status: 500 })],
    ["a query failing otherwise", 1, "query", new Error("Failed to fetchify")],
  ])("%s is sent %i time(s) in all", async (_name, sends, kind, failure) => {
    vi.spyOn(Math, "random").mockReturnValue(0);
    network.answer(failure);
    const client = clientFor();
    const run =
      kind === "query"
        ? client.query({ query: Viewer })
        : client.mutate({ mutation: CreateComment, variables: { input: [{ docId: "d1", content: "hi" }] } });
    await expect(run).rejects.toBeDefined();
    expect(network.requests).toHaveLength(sends);
  });

  it("waits below 600 ms before the first repeat and below 1200 ms before the second", async () => {
    vi.useFakeTimers();
    vi.spyOn(Math, "random").mockReturnValue(0.99);
    network.answer(new TypeError("Failed to fetch"));
    const run = clientFor().query({ query: Viewer }).catch(() => "failed");
    await vi.advanceTimersByTimeAsync(593);
    expect(network.requests).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(network.requests).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(1187);
    expect(network.requests).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(1);
    expect(network.requests).toHaveLength(3);
    await expect(run).resolves.toBe("failed");
  });

  it("signs through the native session only while a client session exists", async () => {
    const bridge = installFakeBridge({
      authorization_headers: { value: { authorization: "DPoP token", dpop: "proof" } },
    });
    await clientFor({ session: false }).query({ query: Viewer });
    expect(bridge.callsOf("authorization_headers")).toEqual([]);
    await clientFor({ session: true }).query({ query: Viewer });
    expect(bridge.callsOf("authorization_headers")).toEqual([{ method: "POST", url: ENDPOINT }]);
    expect(network.requests[1].headers).toMatchObject({ authorization: "DPoP token", dpop: "proof", "x-api-key": "dev-1" });
  });

  it("sends a request without the sign-in headers, but with the device header, when nobody is signed in natively", async () => {
    installFakeBridge({ authorization_headers: { error: "Desktop session is not authenticated" } });
    await clientFor({ session: true }).query({ query: Viewer });
    expect(network.requests[0].headers).not.toHaveProperty("authorization");
    expect(network.requests[0].headers).not.toHaveProperty("dpop");
    expect(network.requests[0].headers["x-api-key"]).toBe("dev-1");
  });

  it("stamps the start time and passes nothing on after the caller left", async () => {
    let emit!: (result: FetchResult) => void;
    const source = new ApolloLink(() => new Observable((observer) => void (emit = (result) => observer.next(result))));
    const seen: unknown[] = [];
    const operation = { query: gql`query Q { viewer { id } }` };
    let context: Record<string, unknown> = {};
    const capture = new ApolloLink((op, forward) => {
      context = op.getContext();
      return forward(op);
    });
    const subscription = execute(ApolloLink.from([createTimingLink(() => 1234), capture, source]), operation).subscribe((r) => seen.push(r));
    emit({ data: { n: 1 } });
    subscription.unsubscribe();
    emit({ data: { n: 2 } });
    expect(seen).toEqual([{ data: { n: 1 } }]);
    expect(context.start).toBe(1234);
  });

  it.each([
    ["GraphQL errors", { graphQLErrors: [{ message: "Not allowed" }] }, "graphql"],
    ["an HTTP error", { networkError: Object.assign(new Error("Response not successful"), { statusCode: 500, response: {} }) }, "server"],
    ["a request without answer", { networkError: new TypeError("Failed to fetch") }, "network"],
    ["an aborted request", { networkError: Object.assign(new Error("Failed to fetch"), { name: "AbortError" }) }, "other"],
  ])("classifies %s", (_name, response, kind) => {
    expect(classifyLinkFailure(response as never)).toBe(kind);
  });
});
