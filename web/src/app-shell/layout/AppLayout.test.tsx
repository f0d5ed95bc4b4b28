import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge } from "../../../tests/support/fakeBridge";
import AppLayout, { type AppLayoutProps } from "./AppLayout";
import { useAppLayout } from "./AppLayoutContext";
import { SIDEBAR_PREFERENCES_KEY } from "./sidebarPreferences";
import { renderShell, restoreWindow, setWindowWidth } from "@/app-shell/layout/testing/shellHarness";

function ContextProbe() {
  const { isAppLayout, isDesktopRuntime, presentation, runtime } = useAppLayout();
  return <span data-testid="probe">{JSON.stringify({ isAppLayout, isDesktopRuntime, presentation, runtime })}</span>;
}

function renderLayout(props: Omit<AppLayoutProps, "children"> = {}, options: Parameters<typeof renderShell>[1] = {}) {
  return renderShell(
    <AppLayout {...props}>
      <ContextProbe />
    </AppLayout>,
    options,
  );
}

const probe = () => JSON.parse(screen.getByTestId("probe").textContent ?? "{}");
const stored = () => JSON.parse(localStorage.getItem(SIDEBAR_PREFERENCES_KEY) ?? "null");
const flush = () => act(async () => {});

beforeEach(() => {
  localStorage.clear();
  window.history.replaceState(null, "", "/docs/");
  installFakeBridge({ "plugin:updater|check": { value: null } });
  setWindowWidth(1280);
});
afterEach(() => restoreWindow());

describe("AppLayout", () => {
  it("draws the docked shell around a scrolling screen at wide windows", async () => {
    renderLayout();
    await flush();
    for (const id of ["AppLayout.Sidebar", "AppLayout.SidebarTitleBar", "AppLayout.AppBar", "AppLayout.Content", "AppLayout.SidebarResizeHandle"]) {
      expect(screen.getByTestId(id)).toBeTruthy();
    }
    expect(screen.getByTestId("AppLayout.ScrollContainer").contains(screen.getByTestId("probe"))).toBe(true);
    expect(probe()).toEqual({ isAppLayout: true, isDesktopRuntime: true, presentation: "docked", runtime: "desktop" });
    // Docked and open: the sidebar carries the toggle, create and account; the title bar does not.
    expect(screen.getByTestId("AppLayout.SidebarTitleBar").querySelector('[data-testid="AppLayout.SidebarToggle"]')).toBeTruthy();
    expect(screen.queryByTestId("AppLayout.AppBarControls")).toBeNull();
    expect(screen.queryByTestId("AppLayout.CreateDoc")).toBeNull();
    expect(screen.queryByTestId("AppLayout.SignIn")).toBeNull();
  });

  it("marks which parts of the title bar move the window", async () => {
    renderLayout({}, {});
    await flush();
    const attribute = (id: string) => screen.getByTestId(id).getAttribute("data-velkora-drag-region");
    expect(attribute("AppLayout.AppBar")).toBe("deep");
    expect(attribute("AppLayout.SidebarTitleBar")).toBe("deep");
    expect(attribute("AppLayout.Actions")).toBe("false");
    expect(screen.getByTestId("DocumentSearch.Trigger").closest("[data-velkora-drag-region]")?.getAttribute("data-velkora-drag-region")).toBe("false");
  });

  it("lets a screen fill the content area when it does not scroll", async () => {
    renderLayout({ scrollable: false });
    await flush();
    expect(screen.queryByTestId("AppLayout.ScrollContainer")).toBeNull();
    expect(screen.getByTestId("AppLayout.Content").contains(screen.getByTestId("probe"))).toBe(true);
  });

  it("draws only the content column, after the rail, when the shell is switched off", async () => {
    renderLayout({ disableAppLayout: true, size: "$xs" });
    await flush();
    expect(screen.queryByTestId("AppLayout.Sidebar")).toBeNull();
    expect(screen.queryByTestId("AppLayout.AppBar")).toBeNull();
    expect(screen.getByTestId("AppNavigation.Rail")).toBeTruthy();
    expect(probe().isAppLayout).toBe(false);
  });

  it.each([
    ["hidePublicNavigation", { hidePublicNavigation: true }, false],
    ["hideGuestNavigation while signed out", { hideGuestNavigation: true }, false],
  ])("draws no rail with %s", async (_name, props, signedIn) => {
    renderLayout({ disableAppLayout: true, ...props }, { signedIn });
    await flush();
    expect(screen.queryByTestId("AppNavigation.Rail")).toBeNull();
  });

  it("keeps layout options off the root element", async () => {
    renderLayout({ hideFooter: true, headerProps: { floating: false } });
    await flush();
    expect(screen.getByTestId("AppLayout").outerHTML).not.toMatch(/headerprops|hidefooter/i);
  });

  it("rewrites stored preferences in their normalised form and opens at the stored width", async () => {
    localStorage.setItem(SIDEBAR_PREFERENCES_KEY, JSON.stringify({ isOpen: "yes", width: 500 }));
    renderLayout();
    await waitFor(() => expect(stored()).toEqual({ isOpen: true, width: 440 }));
    expect(screen.getByTestId("AppLayout.SidebarResizeHandle").getAttribute("aria-valuenow")).toBe("440");
    expect(screen.getByTestId("AppLayout.SidebarResizeHandle").getAttribute("aria-valuetext")).toBe("440px");
  });

  it.each([
    [110, "AppNavigation.Rail"],
    [111, "AppNavigation.Expanded"],
  ])("a width of %d shows %s", async (width, shown) => {
    localStorage.setItem(SIDEBAR_PREFERENCES_KEY, JSON.stringify({ isOpen: true, width }));
    renderLayout();
    await waitFor(() => expect(screen.getByTestId("AppLayout.Sidebar").querySelector(`[data-testid="${shown}"]`)).toBeTruthy());
  });

  it("closes the sidebar when its edge is dragged under 88 pixels, keeping the last width it was given", async () => {
    renderLayout();
    await flush();
    const handle = screen.getByTestId("AppLayout.SidebarResizeHandle");
    fireEvent.mouseDown(handle, { clientX: 260 });
    await waitFor(() => expect(screen.getByTestId("AppLayout.Sidebar").getAttribute("data-resizing")).toBe("true"));
    fireEvent.mouseMove(window, { clientX: 300 });
    await waitFor(() => expect(stored()).toEqual({ isOpen: true, width: 300 }));
    fireEvent.mouseMove(window, { clientX: 88 });
    await waitFor(() => expect(stored()).toEqual({ isOpen: true, width: 90 }));
    fireEvent.mouseMove(window, { clientX: 80 });
    await waitFor(() => expect(stored()).toEqual({ isOpen: false, width: 90 }));
    expect(screen.queryByTestId("AppLayout.SidebarResizeHandle")).toBeNull();
    expect(screen.getByTestId("AppLayout.Sidebar").getAttribute("aria-hidden")).toBe("true");
    expect(screen.getByTestId("AppLayout.Sidebar").hasAttribute("inert")).toBe(true);
    // Closed and docked: the title bar takes the controls.
    expect(screen.getByTestId("AppLayout.AppBarControls")).toBeTruthy();
    expect(screen.getByTestId("AppLayout.CreateDoc")).toBeTruthy();
    fireEvent.click(screen.getByTestId("AppLayout.SidebarToggle"));
    await waitFor(() => expect(stored()).toEqual({ isOpen: true, width: 90 }));
    expect(screen.getByTestId("AppLayout.Sidebar").querySelector('[data-testid="AppNavigation.Rail"]')).toBeTruthy();
  });

  it("resizes by 16 pixels with the arrow keys, within the limits", async () => {
    localStorage.setItem(SIDEBAR_PREFERENCES_KEY, JSON.stringify({ isOpen: true, width: 430 }));
    renderLayout();
    await waitFor(() => expect(screen.getByTestId("AppLayout.SidebarResizeHandle").getAttribute("aria-valuenow")).toBe("430"));
    const handle = screen.getByTestId("AppLayout.SidebarResizeHandle");
    fireEvent.keyDown(handle, { key: "ArrowRight" });
    await waitFor(() => expect(stored().width).toBe(440));
    fireEvent.keyDown(handle, { key: "ArrowLeft" });
    fireEvent.keyDown(handle, { key: "ArrowLeft" });
    await waitFor(() => expect(stored().width).toBe(408));
  });

  it("offers the drawer, closed, below 1024 pixels, and closes it on navigation", async () => {
    const { rerender } = renderLayout();
    await flush();
    act(() => setWindowWidth(900));
    await waitFor(() => expect(probe().presentation).toBe("drawer"));
    expect(screen.queryByTestId("AppLayout.Sidebar")).toBeNull();
    const drawer = () => screen.getByTestId("AppLayout.Drawer.Sidebar");
    expect(drawer().getAttribute("aria-hidden")).toBe("true");
    expect(screen.getByTestId("AppLayout.AppBarControls")).toBeTruthy();

    fireEvent.click(screen.getByTestId("AppLayout.SidebarToggle"));
    await waitFor(() => expect(drawer().getAttribute("aria-hidden")).toBeNull());
    expect(drawer().getAttribute("role")).toBe("dialog");
    expect(drawer().getAttribute("aria-label")).toBe("App navigation");
    // The drawer's stay is not stored; the create button and account leave the title bar while it is open.
    expect(stored()).toBeNull();
    expect(screen.queryByTestId("AppLayout.CreateDoc")).toBeNull();

    act(() => window.history.pushState({}, "", "/explore/"));
    rerender(
      <AppLayout>
        <ContextProbe />
      </AppLayout>,
    );
    await waitFor(() => expect(drawer().getAttribute("aria-hidden")).toBe("true"));
  });
});
