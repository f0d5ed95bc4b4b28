import { act, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { useThemeName } from "tamagui";
import { NextTamaguiProvider } from "./NextTamaguiProvider";

function ThemeProbe() {
  return <span data-testid="theme">{useThemeName()}</span>;
}

afterEach(() => {
  document.documentElement.className = "";
});

describe("NextTamaguiProvider", () => {
  it("starts with the theme the boot script put on the html element and follows its changes", async () => {
    document.documentElement.className = "desktop-runtime t_dark";
    render(
      <NextTamaguiProvider>
        <ThemeProbe />
      </NextTamaguiProvider>,
    );
    expect(screen.getByTestId("theme").textContent).toBe("dark");

    await act(async () => {
      document.documentElement.classList.replace("t_dark", "t_light");
    });
    expect(screen.getByTestId("theme").textContent).toBe("light");
    expect([...document.documentElement.classList]).toEqual(["desktop-runtime", "t_light"]);
  });
});
