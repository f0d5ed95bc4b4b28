import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { NextTamaguiProvider } from "../theme/NextTamaguiProvider";
import AppLayout, { type AppLayoutProps } from "./AppLayout";
import { useAppLayout } from "./AppLayoutContext";

function ContextProbe() {
  const { isAppLayout, isDesktopRuntime, runtime } = useAppLayout();
  return <span data-testid="probe">{JSON.stringify({ isAppLayout, isDesktopRuntime, runtime })}</span>;
}

function renderLayout(props: Omit<AppLayoutProps, "children">) {
  return render(
    <NextTamaguiProvider>
      <AppLayout {...props}>
        <ContextProbe />
      </AppLayout>
    </NextTamaguiProvider>,
  );
}

describe("AppLayout", () => {
  it("draws the desktop shell around a scrolling screen", () => {
    renderLayout({});
    for (const id of ["AppLayout.Sidebar", "AppLayout.SidebarTitleBar", "AppLayout.AppBar", "AppLayout.Content"]) {
      expect(screen.getByTestId(id)).toBeTruthy();
    }
    expect(screen.getByTestId("AppLayout.ScrollContainer").contains(screen.getByTestId("probe"))).toBe(true);
    expect(screen.getByText("Loading documents...")).toBeTruthy();
    expect(JSON.parse(screen.getByTestId("probe").textContent ?? "")).toEqual({
      isAppLayout: true,
      isDesktopRuntime: true,
      runtime: "desktop",
    });
  });

  it("lets a screen fill the content area when it does not scroll", () => {
    renderLayout({ scrollable: false });
    expect(screen.queryByTestId("AppLayout.ScrollContainer")).toBeNull();
    expect(screen.getByTestId("AppLayout.Content").contains(screen.getByTestId("probe"))).toBe(true);
  });

  it("draws only the content column when the shell is switched off", () => {
    renderLayout({ disableAppLayout: true, hidePublicNavigation: true, size: "$xs" });
    expect(screen.queryByTestId("AppLayout.Sidebar")).toBeNull();
    expect(screen.queryByTestId("AppLayout.AppBar")).toBeNull();
    expect(JSON.parse(screen.getByTestId("probe").textContent ?? "").isAppLayout).toBe(false);
  });

  it("keeps layout options off the root element", () => {
    renderLayout({ hideFooter: true, headerProps: { floating: false } });
    const root = screen.getByTestId("AppLayout");
    expect(root.outerHTML).not.toMatch(/headerprops|hidefooter/i);
  });
});
