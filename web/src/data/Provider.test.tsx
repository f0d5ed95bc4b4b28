import { gql, useApolloClient } from "@apollo/client";
import { act, render, screen } from "@testing-library/react";
import { createStore, Provider as StateProvider } from "jotai";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, type FakeBridge } from "../../tests/support/fakeBridge";
import { EnvironmentConfig } from "@/settings/environment";
import { CACHE_IDENTITY_KEY, expectedCacheIdentity, SCHEMA_VERSION_KEY, SNAPSHOT_KEY } from "@/data/client/cachePersistence";
import { useApolloIdentityReady, useCacheRestored } from "@/data/client/identityReady";
import { Viewer } from "@/data/operations";
import { finishBeforeWindowCloses } from "@/desktop/windowClose";
import { Provider } from "./Provider";
import { accessTokenAtom } from "@/data/session/clientSession";
import { deviceIdAtom } from "@/data/storage/settingsCells";
import { installFakeFetch, json, type FakeFetch } from "@/data/testing/fakeFetch";

let bridge: FakeBridge;
let network: FakeFetch;

const status = (sub?: string) => ({ authenticated: !!sub, attemptActive: false, expiresAt: sub ? 9e9 : null, ...(sub ? { sub } : {}) });

function Probe() {
  const ready = useApolloIdentityReady();
  const client = useApolloClient();
  return (
    <button type="button" data-testid="probe" onClick={() => void client.query({ query: Viewer, fetchPolicy: "network-only" }).catch(() => {})}>
      {ready ? "ready" : "waiting"}
    </button>
  );
}

function renderProvider(store = createStore(), probe = <Probe />) {
  render(
    <StateProvider store={store}>
      <Provider>{probe}</Provider>
    </StateProvider>,
  );
  return store;
}

beforeEach(() => {
  localStorage.clear();
  bridge = installFakeBridge({
    session_status: { value: status() },
    refresh: { error: "Desktop session is not authenticated" },
    authorization_headers: { value: { authorization: "DPoP token", dpop: "proof" } },
  });
  network = installFakeFetch();
  network.answer((request) => (request.url.endsWith("/auth/realtime") ? new Response("", { status: 401 }) : json({ data: { viewer: null } })));
});

afterEach(() => vi.unstubAllGlobals());

describe("data provider", () => {
  it("starts signed out: no session, identity ready after the first check, the device known and sent", async () => {
    const store = renderProvider();
    expect(screen.getByTestId("Unauthenticated")).toBeDefined();
    await vi.waitFor(() => expect(screen.getByTestId("probe").textContent).toBe("ready"));
    expect(store.get(accessTokenAtom)).toBeNull();
    const deviceId = store.get(deviceIdAtom);
    expect(deviceId).toMatch(/^[0-9A-HJKMNP-TV-Z]{26}$/);
    expect(localStorage.getItem("deviceId")).toBe(JSON.stringify(deviceId));
    // Persistence settles its identity just after the flag turns ready.
    await vi.waitFor(() =>
      expect(localStorage.getItem(CACHE_IDENTITY_KEY)).toBe(expectedCacheIdentity(EnvironmentConfig.apiEndpoint, null)),
    );
    act(() => screen.getByTestId("probe").click());
    await vi.waitFor(() => expect(network.requests.length).toBeGreaterThan(0));
    expect(network.requests[0].headers["x-api-key"]).toBe(deviceId);
    expect(bridge.callsOf("authorization_headers")).toEqual([]);
  });

  it("says the cache is restored only once the stored snapshot is in it", async () => {
    const note = gql`query Note { note { __typename id text } }`;
    localStorage.setItem(SCHEMA_VERSION_KEY, "3");
    localStorage.setItem(CACHE_IDENTITY_KEY, expectedCacheIdentity(EnvironmentConfig.apiEndpoint, null));
    localStorage.setItem(SNAPSHOT_KEY, JSON.stringify({ "Note:n1": { __typename: "Note", id: "n1", text: "kept" }, ROOT_QUERY: { __typename: "Query", note: { __ref: "Note:n1" } } }));
    const seenWhenRestored: (string | undefined)[] = [];
    function NoteProbe() {
      const restored = useCacheRestored();
      const client = useApolloClient();
      if (restored) seenWhenRestored.push(client.readQuery<{ note: { text: string } }>({ query: note })?.note.text);
      return <span data-testid="note">{restored ? "restored" : "waiting"}</span>;
    }
    renderProvider(createStore(), <NoteProbe />);
    await vi.waitFor(() => expect(screen.getByTestId("note").textContent).toBe("restored"));
    expect(seenWhenRestored[0]).toBe("kept");
  });

  it("stores a save's answer that lands while the window closes before the window goes", async () => {
    const note = gql`query Note { note { __typename id text } }`;
    const save = gql`mutation SaveNote { saveNote { __typename id text } }`;
    const answer = (text: string) => ({ __typename: "Note", id: "n1", text });
    let client: ReturnType<typeof useApolloClient> | null = null;
    function ClientProbe() {
      const restored = useCacheRestored();
      const current = useApolloClient();
      if (restored) client = current;
      return null;
    }
    renderProvider(createStore(), <ClientProbe />);
    await vi.waitFor(() => expect(client).not.toBeNull());
    client!.writeQuery({ query: note, data: { note: answer("before the edit") } });
    let answerSave = () => {};
    network.answer(() => new Promise<Response>((resolve) => (answerSave = () => resolve(json({ data: { saveNote: answer("saved edit") } })))));
    // As the editor does: closing waits for the save in flight.
    const saving = client!.mutate({ mutation: save });
    const removeSave = finishBeforeWindowCloses(() => saving);
    const closed = window.__velkoraBeforeClose!();
    await vi.waitFor(() => expect(network.requests.some((request) => JSON.stringify(request.body).includes("SaveNote"))).toBe(true));
    answerSave();
    await closed;
    removeSave();
    // Well before the snapshot's usual pause after a change.
    const stored = JSON.parse(localStorage.getItem(SNAPSHOT_KEY) ?? "{}") as Record<string, { text?: string }>;
    expect(stored["Note:n1"]?.text).toBe("saved edit");
  });

  it("takes a refreshed session at start, signs requests, and keeps the session object when the same user comes back", async () => {
    bridge.answer("refresh", { value: status("u1") });
    const store = renderProvider();
    await vi.waitFor(() => expect(screen.getByTestId("Authenticated")).toBeDefined());
    const session = store.get(accessTokenAtom);
    expect(session).toEqual({ session: true, sub: "u1" });
    await vi.waitFor(() => expect(localStorage.getItem(CACHE_IDENTITY_KEY)).toBe(expectedCacheIdentity(EnvironmentConfig.apiEndpoint, session)));
    // The realtime listener asks for its ticket through the signed fetch.
    await vi.waitFor(() => expect(network.requests.some((request) => request.url.endsWith("/auth/realtime"))).toBe(true));
    expect(bridge.callsOf("authorization_headers")[0]).toMatchObject({ method: "POST", url: expect.stringMatching(/\/auth\/realtime$/) });

    bridge.answer("session_status", { value: status("u1") });
    act(() => void window.dispatchEvent(new Event("focus")));
    await vi.waitFor(() => expect(bridge.callsOf("session_status")).toHaveLength(2));
    expect(store.get(accessTokenAtom)).toBe(session);
  });
});
