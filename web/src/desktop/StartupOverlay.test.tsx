import { render, screen } from "@testing-library/react";
import { renderToString } from "react-dom/server";
import { describe, expect, it } from "vitest";
import { StartupOverlay } from "./StartupOverlay";

describe("StartupOverlay", () => {
  it("covers the pre-rendered page and keeps the content hidden", () => {
    const container = document.createElement("div");
    container.innerHTML = renderToString(
      <StartupOverlay>
        <p>content</p>
      </StartupOverlay>,
    );
    const status = container.querySelector('[role="status"]');
    expect(status?.getAttribute("aria-label")).toBe("Loading Velkora");
    expect(status?.classList.contains("desktop-startup")).toBe(true);
    expect(container.querySelector(".desktop-startup-content")?.hasAttribute("hidden")).toBe(true);
  });

  it("goes away once the page is live and shows the content", () => {
    render(
      <StartupOverlay>
        <p>content</p>
      </StartupOverlay>,
    );
    expect(screen.queryByRole("status")).toBeNull();
    expect(screen.getByText("content").closest(".desktop-startup-content")?.hasAttribute("hidden")).toBe(false);
  });
});
