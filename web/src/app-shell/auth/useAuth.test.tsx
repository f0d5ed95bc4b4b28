import { act, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge, type FakeBridge } from "../../../tests/support/fakeBridge";
import { pageRouter } from "../../../tests/support/pageRouter";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { SNAPSHOT_KEY } from "@/data/client/cachePersistence";
import { Viewer } from "@/data/operations";
import { accessTokenAtom } from "@/data/session/clientSession";
import { currentOrganizationAtom } from "@/data/storage/settingsCells";
import { useAuth, type Auth } from "./useAuth";

let auth: Auth;
function Probe() {
  auth = useAuth();
  return null;
}

const viewer = { __typename: "User", id: "u1", name: "Ada Lovelace", username: "ada", avatar: null, organizations: { __typename: "UserConnection", nodes: [] } };
const snapshot = JSON.stringify({ "User:u1": { __typename: "User", id: "u1", name: "Ada Lovelace" } });

let bridge: FakeBridge;
beforeEach(() => {
  localStorage.clear();
  bridge = installFakeBridge({ logout: { value: null } });
});

function signedInPage() {
  localStorage.setItem(SNAPSHOT_KEY, snapshot);
  const shell = renderShell(<Probe />, { signedIn: true });
  shell.client.writeQuery({ query: Viewer, data: { viewer } });
  act(() => shell.store.set(currentOrganizationAtom, "o1"));
  return shell;
}

describe("logout", () => {
  it("changes nothing when the native side could not sign out, and says so", async () => {
    bridge.answer("logout", { error: "Could not reach the identity provider" });
    const { store, client } = signedInPage();
    let result: boolean | undefined;
    await act(async () => {
      result = await auth.logout({ client });
    });
    expect(result).toBe(false);
    expect(await screen.findByText("Could not sign out")).toBeTruthy();
    expect(screen.getByText("Check your connection and try again. You are still signed in.")).toBeTruthy();
    expect(store.get(accessTokenAtom)).toEqual({ session: true, sub: "u1" });
    expect(store.get(currentOrganizationAtom)).toBe("o1");
    expect(client.readQuery({ query: Viewer })).toEqual({ viewer });
    expect(localStorage.getItem(SNAPSHOT_KEY)).toBe(snapshot);
    expect(pageRouter.replace).not.toHaveBeenCalled();
  });

  it("forgets the viewer, goes to sign-in, and empties the store and the persisted snapshot", async () => {
    const { store, client } = signedInPage();
    let result: boolean | undefined;
    await act(async () => {
      result = await auth.logout({ client });
    });
    expect(result).toBe(true);
    expect(bridge.callsOf("logout")).toHaveLength(1);
    expect(store.get(accessTokenAtom)).toBeNull();
    expect(store.get(currentOrganizationAtom)).toBeNull();
    await waitFor(() => expect(pageRouter.replace).toHaveBeenCalledWith("/signin"));
    expect(client.readQuery({ query: Viewer })).toBeNull();
    expect(localStorage.getItem(SNAPSHOT_KEY)).toBeNull();
  });
});

describe("login", () => {
  it.each([
    ["a status naming its user", { authenticated: true, sub: "u2" }, "/docs", { session: true, sub: "u2" }, "/docs"],
    ["a status without a subject", { authenticated: true }, undefined, { session: true }, "/"],
  ])("with %s takes the session, leaves the organization and goes on", async (_what, status, redirect, session, target) => {
    const { store, client } = signedInPage();
    act(() => store.set(accessTokenAtom, null));
    await act(async () => auth.login({ client, redirect, session: status }));
    expect(store.get(accessTokenAtom)).toEqual(session);
    expect(store.get(currentOrganizationAtom)).toBeNull();
    expect(client.readQuery({ query: Viewer })).toBeNull();
    await waitFor(() => expect(pageRouter.replace).toHaveBeenCalledWith(target));
  });
});
