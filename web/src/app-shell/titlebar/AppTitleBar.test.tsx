import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge, type FakeBridge } from "../../../tests/support/fakeBridge";
import { pageRouter } from "../../../tests/support/pageRouter";
import AppLayout from "@/app-shell/layout/AppLayout";
import { SIDEBAR_PREFERENCES_KEY } from "@/app-shell/layout/sidebarPreferences";
import { renderShell, restoreWindow, setWindowWidth } from "@/app-shell/layout/testing/shellHarness";

let bridge: FakeBridge;
const flush = () => act(async () => {});
const stored = () => JSON.parse(localStorage.getItem(SIDEBAR_PREFERENCES_KEY) ?? "null");

function renderApp(options: Parameters<typeof renderShell>[1] = {}) {
  return renderShell(
    <AppLayout>
      <input data-testid="screen-field" />
      <p data-testid="screen-text">Screen</p>
    </AppLayout>,
    options,
  );
}

beforeEach(() => {
  localStorage.clear();
  window.history.replaceState(null, "", "/docs/");
  bridge = installFakeBridge({ "plugin:updater|check": { value: null }, "plugin:resources|close": { value: null } });
  setWindowWidth(1280);
});
afterEach(() => restoreWindow());

describe("title bar", () => {
  it("enables Forward only after going back, and a new page disables it again", async () => {
    renderApp();
    await flush();
    const back = () => screen.getByTestId("AppLayout.Back");
    const forward = () => screen.getByTestId("AppLayout.Forward");
    expect(forward().getAttribute("aria-disabled")).toBe("true");
    await act(async () => window.history.pushState({}, "", "/explore/"));
    await waitFor(() => expect(back().getAttribute("aria-disabled")).toBeNull());
    expect(forward().getAttribute("aria-disabled")).toBe("true");

    fireEvent.click(back());
    await waitFor(() => expect(pageRouter.back).toHaveBeenCalledTimes(1));
    await waitFor(() => expect(forward().getAttribute("aria-disabled")).toBeNull());
    await act(async () => window.history.pushState({}, "", "/library/"));
    await waitFor(() => expect(forward().getAttribute("aria-disabled")).toBe("true"));
  });

  it("shows Sign In while signed out and the docked sidebar is closed", async () => {
    localStorage.setItem(SIDEBAR_PREFERENCES_KEY, JSON.stringify({ isOpen: false, width: 260 }));
    renderApp();
    await waitFor(() => expect(screen.getByTestId("AppLayout.SignIn").getAttribute("href")).toBe("/signin"));
    expect(screen.getByTestId("AppLayout.SidebarToggle").getAttribute("aria-label")).toBe("Show sidebar");
  });

  it("has no create button on the library, which has its own", async () => {
    localStorage.setItem(SIDEBAR_PREFERENCES_KEY, JSON.stringify({ isOpen: false, width: 260 }));
    window.history.replaceState(null, "", "/library/");
    renderApp();
    await waitFor(() => expect(screen.getByTestId("AppLayout.SignIn")).toBeTruthy());
    expect(screen.queryByTestId("AppLayout.CreateDoc")).toBeNull();
  });

  it("keeps the sidebar toggle in the title bar while the docked sidebar is compact", async () => {
    localStorage.setItem(SIDEBAR_PREFERENCES_KEY, JSON.stringify({ isOpen: true, width: 100 }));
    renderApp();
    await waitFor(() => expect(screen.getByTestId("AppLayout.Actions").querySelector('[data-testid="AppLayout.SidebarToggle"]')).toBeTruthy());
    expect(screen.getByTestId("AppLayout.SidebarTitleBar").querySelector('[data-testid="AppLayout.SidebarToggle"]')).toBeNull();
  });
});

describe("single-key shortcuts", () => {
  it("B toggles the sidebar and N opens a new document from the page, not from a field", async () => {
    renderApp();
    await flush();
    fireEvent.keyDown(screen.getByTestId("screen-field"), { key: "n" });
    fireEvent.keyDown(screen.getByTestId("screen-field"), { key: "b" });
    expect(pageRouter.push).not.toHaveBeenCalled();
    expect(stored()).toBeNull();

    const typed = fireEvent.keyDown(document.body, { key: "n" });
    expect(typed).toBe(false);
    await waitFor(() => expect(pageRouter.push).toHaveBeenCalledWith("/doc/create"));
    fireEvent.keyDown(document.body, { key: "b" });
    await waitFor(() => expect(stored()).toEqual({ isOpen: false, width: 260 }));
  });

  it.each([
    ["Shift+N", { key: "N", shiftKey: true }],
    ["Ctrl+N", { key: "n", ctrlKey: true }],
    ["a held-down N", { key: "n", repeat: true }],
  ])("%s does nothing", async (_name, init) => {
    renderApp();
    await flush();
    fireEvent.keyDown(document.body, init);
    await flush();
    expect(pageRouter.push).not.toHaveBeenCalled();
  });

  it("are off, with their badges, when the setting says so; Ctrl+K still opens the search", async () => {
    localStorage.setItem("singleKeyShortcutsEnabled", "false");
    renderApp();
    await flush();
    fireEvent.keyDown(document.body, { key: "n" });
    fireEvent.keyDown(document.body, { key: "b" });
    await flush();
    expect(pageRouter.push).not.toHaveBeenCalled();
    expect(stored()).toBeNull();
    expect(screen.queryByTestId("AppNavigation.Create.Shortcut")).toBeNull();
    fireEvent.keyDown(document.body, { key: "k", ctrlKey: true });
    await waitFor(() => expect(document.getElementById("document-search-input")).toBeTruthy());
  });
});

describe("update button", () => {
  it("is absent without an update", async () => {
    renderApp();
    await flush();
    expect(screen.queryByTestId("AppLayout.Update")).toBeNull();
  });

  it("offers an update, installs it, and offers a retry after a failure", async () => {
    bridge.answer("plugin:updater|check", { value: { rid: 3, currentVersion: "1.0.0", version: "1.1.0", date: null, body: null, rawJson: {} } });
    bridge.answer("plugin:updater|download_and_install", { error: "Failed to move the new app into place" });
    renderApp();
    const button = await screen.findByTestId("AppLayout.Update");
    expect(button.textContent).toBe("Update");
    fireEvent.click(button);
    await waitFor(() => expect(screen.getByTestId("AppLayout.Update").textContent).toBe("Retry update"));
    expect(bridge.callsOf("plugin:process|restart")).toHaveLength(0);
  });
});
