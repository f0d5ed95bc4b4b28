import { render, screen } from "@testing-library/react";
import { renderToString } from "react-dom/server";
import { describe, expect, it } from "vitest";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { RootPathOnly } from "./RootPathOnly";

const page = (
  <NextTamaguiProvider>
    <RootPathOnly>
      <p>library</p>
    </RootPathOnly>
  </NextTamaguiProvider>
);

describe("RootPathOnly", () => {
  it.each([["/"], ["/index.html"]])("shows the root's content at %s", (path) => {
    window.history.replaceState(null, "", path);
    render(page);
    expect(screen.getByText("library")).toBeTruthy();
  });

  it("shows the not-found screen with the path for any other path the root page was served for", () => {
    expect(renderToString(page)).toContain("library");
    window.history.replaceState(null, "", "/no-such-page/");
    render(page);
    expect(screen.queryByText("library")).toBeNull();
    expect(screen.getByTestId("NotFoundScreen")).toBeTruthy();
    expect(screen.getByText("/no-such-page/")).toBeTruthy();
    expect(screen.getByTestId("NotFoundScreen.HomeLink").getAttribute("href")).toBe("/library");
    expect(screen.getByRole("img", { name: "A traveler looking for a missing document" })).toBeTruthy();
    expect(document.title).toBe("Velkora");
  });
});
