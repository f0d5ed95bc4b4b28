// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { applyStoredTheme, themeBootScript } from "./themeBoot";

function prepare(stored: string | null, systemDark: boolean) {
  document.documentElement.className = "desktop-runtime";
  document.documentElement.style.colorScheme = "";
  window.localStorage.clear();
  if (stored !== null) window.localStorage.setItem("theme", stored);
  vi.stubGlobal("matchMedia", (query: string) => ({ matches: systemDark && query === "(prefers-color-scheme: dark)" }));
}

afterEach(() => vi.unstubAllGlobals());

describe("theme boot script", () => {
  it.each([
    // stored, system dark, class, color-scheme property
    [null, false, "t_light", ""],
    [null, true, "t_dark", ""],
    ["system", true, "t_dark", ""],
    ["light", true, "t_light", "light"],
    ["dark", false, "t_dark", "dark"],
    ["dark", true, "t_dark", ""],
    ["sepia", false, "t_light", ""],
  ])("stored %s with a dark system %s gives %s", (stored, systemDark, themeClass, colorScheme) => {
    prepare(stored, systemDark);
    applyStoredTheme();
    expect(document.documentElement.className).toBe(`desktop-runtime ${themeClass}`);
    expect(document.documentElement.style.colorScheme).toBe(colorScheme);
  });

  it("replaces a theme class that is already there", () => {
    prepare("light", false);
    document.documentElement.classList.add("t_dark");
    applyStoredTheme();
    expect([...document.documentElement.classList]).toEqual(["desktop-runtime", "t_light"]);
  });

  it("works as the inlined script text, without its module", () => {
    prepare("dark", false);
    new Function(themeBootScript)();
    expect(document.documentElement.classList.contains("t_dark")).toBe(true);
  });

  it("falls back to the system when storage is not readable", () => {
    prepare(null, true);
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    applyStoredTheme();
    expect(document.documentElement.classList.contains("t_dark")).toBe(true);
    vi.restoreAllMocks();
  });
});
