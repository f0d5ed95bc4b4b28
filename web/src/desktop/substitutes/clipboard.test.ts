import { afterEach, describe, expect, it, vi } from "vitest";
import * as clipboard from "./clipboard";

afterEach(() => vi.unstubAllGlobals());

describe("clipboard substitute", () => {
  it("uses the web clipboard when there is one", async () => {
    expect(await clipboard.hasStringAsync()).toBe(false);
    expect(await clipboard.getStringAsync()).toBe("");
    expect(await clipboard.setStringAsync("x")).toBe(false);
    let stored = "before";
    vi.stubGlobal("navigator", {
      clipboard: { readText: async () => stored, writeText: async (text: string) => void (stored = text) },
    });
    expect(await clipboard.hasStringAsync()).toBe(true);
    expect(await clipboard.setStringAsync("copied")).toBe(true);
    expect(await clipboard.getStringAsync()).toBe("copied");
  });
});
