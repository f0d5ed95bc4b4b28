import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge, type FakeBridge } from "../../../tests/support/fakeBridge";
import { pageRouter } from "../../../tests/support/pageRouter";
import { accessTokenAtom } from "@/data/session/clientSession";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { UserNavItem } from "./UserNavItem";

const account = (id: string, username: string, name: string) => ({ __typename: "User", id, username, name, avatar: null });
const viewerWith = (organizations: ReturnType<typeof account>[]) => () => ({
  viewer: { ...account("u1", "ada", "Ada Lovelace"), organizations: { __typename: "UserConnection", nodes: organizations } },
});

let bridge: FakeBridge;
beforeEach(() => {
  localStorage.clear();
  bridge = installFakeBridge({ logout: { value: null } });
});

async function openAccountMenu() {
  const trigger = await screen.findByTestId("Header.UserNavItem");
  fireEvent.pointerDown(trigger, { button: 0, pointerType: "mouse" });
  fireEvent.click(trigger);
  await screen.findByTestId("Header.UserNavItem.Settings");
}

describe("account menu", () => {
  it("for the personal account: edit, create organization, subscriptions, cards, payouts, the account hub, settings, sign out", async () => {
    renderShell(<UserNavItem expanded />, { signedIn: true, script: { Viewer: viewerWith([]) } });
    await waitFor(() => expect(screen.getByTestId("Header.UserNavItem.Name").textContent).toBe("ada"));
    await openAccountMenu();
    const ids = Array.from(document.querySelectorAll('[data-testid^="Header.UserNavItem."]'), (node) => node.getAttribute("data-testid"));
    expect(ids.filter((id) => id !== "Header.UserNavItem.Name")).toEqual([
      "Header.UserNavItem.UpdateUser",
      "Header.UserNavItem.CreateOrganization",
      "Header.UserNavItem.ViewerSubscriptions",
      "Header.UserNavItem.ViewerCards",
      "Header.UserNavItem.UserPayouts",
      "Header.UserNavItem.Account",
      "Header.UserNavItem.Settings",
      "Header.UserNavItem.Logout",
    ]);
    expect(screen.getByTestId("Header.UserNavItem.UserPayouts").getAttribute("href")).toBe("/desktop-route/payouts?userId=ada");
    expect(screen.getByTestId("Header.UserNavItem.Account").getAttribute("href")).toBe("/account");
  });

  it("with an organization selected: its account, no personal items, and its payouts", async () => {
    localStorage.setItem("currentOrganization", JSON.stringify({ id: "o1", username: "acme" }));
    renderShell(<UserNavItem expanded />, { signedIn: true, script: { Viewer: viewerWith([account("o1", "acme", "Acme")]) } });
    await waitFor(() => expect(screen.getByTestId("Header.UserNavItem.Name").textContent).toBe("acme"));
    await openAccountMenu();
    expect(screen.queryByTestId("Header.UserNavItem.ViewerSubscriptions")).toBeNull();
    expect(screen.queryByTestId("Header.UserNavItem.ViewerCards")).toBeNull();
    expect(screen.getByTestId("Header.UserNavItem.Organization")).toBeTruthy();
    expect(screen.getByTestId("Header.UserNavItem.UpdateOrganization").getAttribute("href")).toBe("/organization/desktop-route/update?userId=acme");
    expect(screen.getByTestId("Header.UserNavItem.Account").getAttribute("href")).toBe("/organization/desktop-route/account?userId=acme");
    expect(screen.getByTestId("Header.UserNavItem.UserPayouts").getAttribute("href")).toBe("/desktop-route/payouts?userId=acme");
  });

  it("signs out after the question is confirmed, and only then forgets the viewer", async () => {
    localStorage.setItem("currentOrganization", JSON.stringify({ id: "o1", username: "acme" }));
    const { store } = renderShell(<UserNavItem />, { signedIn: true, script: { Viewer: viewerWith([]) } });
    await openAccountMenu();
    fireEvent.click(screen.getByTestId("Header.UserNavItem.Logout"));
    expect(await screen.findByText("Are you sure you want to sign out?")).toBeTruthy();
    expect(bridge.callsOf("logout")).toHaveLength(0);
    fireEvent.click(screen.getByTestId("Alert.Button.Confirm"));
    await waitFor(() => expect(store.get(accessTokenAtom)).toBeNull());
    expect(bridge.callsOf("logout")).toHaveLength(1);
    expect(pageRouter.replace).toHaveBeenCalledWith("/signin");
    expect(localStorage.getItem("currentOrganization")).toBe("null");
  });

  it("stays signed in when the native side could not sign out", async () => {
    bridge.answer("logout", { error: "Could not reach the identity provider" });
    const { store } = renderShell(<UserNavItem />, { signedIn: true, script: { Viewer: viewerWith([]) } });
    await openAccountMenu();
    fireEvent.click(screen.getByTestId("Header.UserNavItem.Logout"));
    fireEvent.click(await screen.findByTestId("Alert.Button.Confirm"));
    expect(await screen.findByText("Could not sign out")).toBeTruthy();
    await act(async () => {});
    expect(store.get(accessTokenAtom)).toEqual({ session: true, sub: "u1" });
  });
});
