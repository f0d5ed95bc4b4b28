// @vitest-environment jsdom
import { createStore } from "jotai";
import { beforeEach, describe, expect, it } from "vitest";
import { normaliseSidebarPreferences, SIDEBAR_PREFERENCES_KEY, sidebarPreferencesAtom } from "./sidebarPreferences";

describe("sidebar preferences", () => {
  beforeEach(() => localStorage.clear());

  it.each([
    ["a stored width of 500", { isOpen: false, width: 500 }, { isOpen: false, width: 440 }],
    ["a width under the minimum", { isOpen: true, width: 12 }, { isOpen: true, width: 90 }],
    ["a width that is text", { isOpen: true, width: "abc" }, { isOpen: true, width: 260 }],
    ["a width that is a number in text", { width: "300" }, { isOpen: true, width: 260 }],
    ["an infinite width", { width: Infinity }, { isOpen: true, width: 260 }],
    ["an open flag that is not a boolean", { isOpen: "no", width: 200 }, { isOpen: true, width: 200 }],
    ["nothing useful", "junk", { isOpen: true, width: 260 }],
    ["null", null, { isOpen: true, width: 260 }],
  ])("%s", (_name, stored, normalised) => {
    expect(normaliseSidebarPreferences(stored)).toEqual(normalised);
  });

  it("rewrites a stored record in its normalised form when it is read, and normalises every write", async () => {
    localStorage.setItem(SIDEBAR_PREFERENCES_KEY, JSON.stringify({ isOpen: false, width: 500 }));
    const store = createStore();
    const unsubscribe = store.sub(sidebarPreferencesAtom, () => {});
    await Promise.resolve();
    expect(store.get(sidebarPreferencesAtom)).toEqual({ isOpen: false, width: 440 });
    expect(JSON.parse(localStorage.getItem(SIDEBAR_PREFERENCES_KEY)!)).toEqual({ isOpen: false, width: 440 });

    store.set(sidebarPreferencesAtom, { isOpen: true, width: 30 });
    expect(store.get(sidebarPreferencesAtom)).toEqual({ isOpen: true, width: 90 });
    expect(JSON.parse(localStorage.getItem(SIDEBAR_PREFERENCES_KEY)!)).toEqual({ isOpen: true, width: 90 });
    unsubscribe();
  });
});
