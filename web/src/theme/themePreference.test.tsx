import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { followThemeChanges, nextThemePreference, setThemePreference, useThemePreference, type ThemePreference } from "./themePreference";

let systemDark = false;
beforeEach(() => {
  systemDark = false;
  window.localStorage.clear();
  document.documentElement.className = "desktop-runtime";
  document.documentElement.style.colorScheme = "";
  vi.stubGlobal("matchMedia", (query: string) => ({
    matches: systemDark && query === "(prefers-color-scheme: dark)",
    addEventListener: () => {},
    removeEventListener: () => {},
  }));
});
afterEach(() => vi.unstubAllGlobals());

describe("theme preference", () => {
  it.each<[boolean, ThemePreference[]]>([
    [true, ["system", "light", "dark", "system"]],
    [false, ["system", "dark", "light", "system"]],
  ])("toggles in order with a dark system %s", (dark, order) => {
    expect(order.slice(1)).toEqual(order.slice(0, -1).map((current) => nextThemePreference(current, dark)));
  });

  it("stores the choice, swaps the class and marks a scheme that differs from the system's", () => {
    setThemePreference("dark");
    expect(window.localStorage.getItem("theme")).toBe("dark");
    expect([...document.documentElement.classList]).toEqual(["desktop-runtime", "t_dark"]);
    expect(document.documentElement.style.colorScheme).toBe("dark");
    setThemePreference("system");
    expect([...document.documentElement.classList]).toEqual(["desktop-runtime", "t_light"]);
    expect(document.documentElement.style.colorScheme).toBe("");
  });

  it("applies a change made in another window", () => {
    const stop = followThemeChanges();
    function Probe() {
      return <span data-testid="pref">{useThemePreference().preference}</span>;
    }
    render(<Probe />);
    act(() => {
      window.localStorage.setItem("theme", "dark");
      window.dispatchEvent(new StorageEvent("storage", { key: "theme", newValue: "dark" }));
    });
    expect(document.documentElement.classList.contains("t_dark")).toBe(true);
    expect(screen.getByTestId("pref").textContent).toBe("dark");
    stop();
  });

  it("toggles from the stored preference through the hook", () => {
    systemDark = true;
    let toggle = () => "system" as ThemePreference;
    function Probe() {
      const theme = useThemePreference();
      toggle = theme.toggle;
      return <span data-testid="pref">{theme.preference}</span>;
    }
    render(<Probe />);
    act(() => void toggle());
    expect(screen.getByTestId("pref").textContent).toBe("light");
    expect(document.documentElement.classList.contains("t_light")).toBe(true);
    expect(document.documentElement.style.colorScheme).toBe("light");
  });
});
