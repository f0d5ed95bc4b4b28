// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, type FakeBridge } from "../../../tests/support/fakeBridge";
import { installFakeFetch, type FakeFetch } from "@/data/testing/fakeFetch";

const URL_ = "https://api.velkora.test/graphql";
const NOT_AUTHENTICATED = "Desktop session is not authenticated";
const REQUIRES_REFRESH = "Desktop access token requires refresh";

type Client = typeof import("./desktopAuthClient");

let bridge: FakeBridge;
let network: FakeFetch;
let client: Client;

/** A header answer whose proof shows which nonce it was made with. */
function signing(args: Record<string, unknown>) {
  return { authorization: "DPoP token", dpop: `proof(${String(args.nonce ?? "none")})` };
}

function response(status: number, nonce?: string): Response {
  return new Response("{}", { status, headers: nonce ? { "DPoP-Nonce": nonce } : {} });
}

/** Header answers in order: a function answers, a text rejects; the last one repeats. */
function headerAnswers(...answers: (string | typeof signing)[]) {
  bridge.answer("authorization_headers", (args) => {
    const next = answers.length > 1 ? answers.shift()! : answers[0];
    if (typeof next === "string") throw next;
    return next(args);
  });
}

beforeEach(async () => {
  sessionStorage.clear();
  vi.resetModules();
  bridge = installFakeBridge({ refresh: { value: { authenticated: true, attemptActive: false, expiresAt: 9 } } });
  network = installFakeFetch();
  client = await import("./desktopAuthClient");
});

afterEach(() => vi.unstubAllGlobals());

const proofs = () => network.requests.map((request) => request.headers.dpop ?? "unsigned");

describe("desktop authenticated fetch", () => {
  it("signs with the caller's method and URL, keeps the last server nonce and sends it with later requests", async () => {
    headerAnswers(signing);
    network.answer(response(200, "n1"), response(200, "n2"), response(200));
    await client.desktopAuthenticatedFetch(URL_, { method: "POST", headers: { "content-type": "application/json" }, body: "{}" });
    await client.desktopAuthenticatedFetch(new URL(URL_));
    await client.desktopAuthenticatedFetch(URL_);
    expect(bridge.callsOf("authorization_headers")).toEqual([
      { method: "POST", url: URL_ },
      { method: "GET", nonce: "n1", url: URL_ },
      { method: "GET", nonce: "n2", url: URL_ },
    ]);
    expect(network.requests[0].headers).toMatchObject({
      authorization: "DPoP token",
      dpop: "proof(none)",
      "content-type": "application/json",
    });
    expect(network.requests[0].body).toEqual({});
  });

  it.each([
    {
      name: "not signed in: sent without the two headers, a 401 comes back as it is",
      headers: [NOT_AUTHENTICATED],
      responses: [response(401)],
      sent: ["unsigned"],
      refreshes: 0,
      status: 401,
    },
    {
      name: "token needs refresh: one refresh, then headers asked again",
      headers: [REQUIRES_REFRESH, signing],
      responses: [response(200)],
      sent: ["proof(none)"],
      refreshes: 1,
      status: 200,
    },
    {
      name: "401 with a nonce: one more request at once with that nonce, no refresh",
      headers: [signing],
      responses: [response(401, "fresh"), response(200)],
      sent: ["proof(none)", "proof(fresh)"],
      refreshes: 0,
      status: 200,
    },
    {
      name: "401 without a nonce: refresh, then one more request",
      headers: [signing],
      responses: [response(401), response(200)],
      sent: ["proof(none)", "proof(none)"],
      refreshes: 1,
      status: 200,
    },
    {
      name: "a second 401 goes back to the caller",
      headers: [signing],
      responses: [response(401, "a"), response(401, "b"), response(200)],
      sent: ["proof(none)", "proof(a)"],
      refreshes: 0,
      status: 401,
    },
  ])("$name", async ({ headers, responses, sent, refreshes, status }) => {
    headerAnswers(...headers);
    network.answer(...responses);
    const answer = await client.desktopAuthenticatedFetch(URL_, { method: "POST" });
    expect(answer.status).toBe(status);
    expect(proofs()).toEqual(sent);
    expect(bridge.callsOf("refresh")).toHaveLength(refreshes);
  });

  it("starts a new page with the nonce an earlier page of the window kept", async () => {
    headerAnswers(signing);
    network.answer(response(200, "n1"), response(200));
    await client.desktopAuthenticatedFetch(URL_);
    vi.resetModules();
    const nextPage = await import("./desktopAuthClient");
    await nextPage.desktopAuthenticatedFetch(URL_);
    expect(proofs()).toEqual(["proof(none)", "proof(n1)"]);
  });

  it("does not keep the nonce of the repeated response", async () => {
    headerAnswers(signing);
    network.answer(response(401, "first"), response(200, "second"), response(200));
    await client.desktopAuthenticatedFetch(URL_);
    await client.desktopAuthenticatedFetch(URL_);
    expect(proofs()).toEqual(["proof(none)", "proof(first)", "proof(first)"]);
  });

  it.each([
    ["a refused URL fails the request", ["API URL is not an allowed Velkora endpoint"], undefined, "API URL is not an allowed Velkora endpoint"],
    ["a refresh that fails otherwise fails the request", [REQUIRES_REFRESH], "OAuth refresh failed: timeout", "OAuth refresh failed: timeout"],
    ["a header request failing after the refresh fails the request", [REQUIRES_REFRESH, REQUIRES_REFRESH], undefined, REQUIRES_REFRESH],
  ])("%s", async (_name, headers, refreshError, message) => {
    headerAnswers(...headers);
    if (refreshError) bridge.answer("refresh", { error: refreshError });
    await expect(client.desktopAuthenticatedFetch(URL_)).rejects.toBe(message);
    expect(network.requests).toHaveLength(0);
  });

  it("sends unsigned when the refresh finds nobody signed in", async () => {
    headerAnswers(REQUIRES_REFRESH);
    bridge.answer("refresh", { error: NOT_AUTHENTICATED });
    await client.desktopAuthenticatedFetch(URL_);
    expect(proofs()).toEqual(["unsigned"]);
  });

  it("fails the request when the refresh after a plain 401 fails", async () => {
    headerAnswers(signing);
    bridge.answer("refresh", { error: NOT_AUTHENTICATED });
    network.answer(response(401), response(200));
    await expect(client.desktopAuthenticatedFetch(URL_)).rejects.toBe(NOT_AUTHENTICATED);
    expect(network.requests).toHaveLength(1);
  });

  it("lets two requests that need a refresh at the same time share one refresh command", async () => {
    let release!: () => void;
    const refreshed = new Promise<void>((resolve) => (release = resolve));
    let refreshedYet = false;
    bridge.answer("refresh", async () => {
      await refreshed;
      refreshedYet = true;
      return { authenticated: true, attemptActive: false, expiresAt: 9 };
    });
    bridge.answer("authorization_headers", (args) => {
      if (!refreshedYet) throw REQUIRES_REFRESH;
      return signing(args);
    });
    const both = Promise.all([client.desktopAuthenticatedFetch(URL_), client.desktopAuthenticatedFetch(URL_)]);
    await vi.waitFor(() => expect(bridge.callsOf("authorization_headers")).toHaveLength(2));
    release();
    await both;
    expect(bridge.callsOf("refresh")).toHaveLength(1);
    expect(proofs()).toEqual(["proof(none)", "proof(none)"]);
    // The slot is free again once the refresh settled.
    await client.refreshDesktopSession();
    expect(bridge.callsOf("refresh")).toHaveLength(2);
  });

  it("forgets the server nonce before signing out", async () => {
    headerAnswers(signing);
    bridge.answer("logout", { value: null });
    network.answer(response(200, "n1"), response(200));
    await client.desktopAuthenticatedFetch(URL_);
    await client.logoutDesktopSession();
    await client.desktopAuthenticatedFetch(URL_);
    expect(bridge.calls.map((call) => call.cmd)).toEqual(["authorization_headers", "logout", "authorization_headers"]);
    expect(bridge.callsOf("authorization_headers")[1]).not.toHaveProperty("nonce");
  });
});
