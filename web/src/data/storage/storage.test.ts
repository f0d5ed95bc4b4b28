// @vitest-environment jsdom
import { atom, createStore } from "jotai";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { createLoadableAtom } from "./loadable";
import { docLayoutAtom, singleKeyShortcutsEnabledAtom } from "./settingsCells";
import { asyncStorage, secureStorage } from "./storageAdapters";

beforeEach(() => localStorage.clear());

describe("stored settings", () => {
  it.each([
    ["a raw text", "01RAW", "01RAW"],
    ["a JSON text", '"01JSON"', "01JSON"],
    ["a record stored as JSON", '{"a":1}', { a: 1 }],
    ["a JSON number", "42", 42],
  ])("secure storage reads %s", (_name, stored, expected) => {
    localStorage.setItem("k", stored);
    expect(secureStorage<unknown>().getItem("k", "default")).toEqual(expected);
  });

  it("secure storage keeps texts as they are and encodes other values; reading nothing gives the default", () => {
    const storage = secureStorage<unknown>();
    expect(storage.getItem("k", "default")).toBe("default");
    storage.setItem("k", "plain");
    expect(localStorage.getItem("k")).toBe("plain");
    storage.setItem("k", { a: 1 });
    expect(localStorage.getItem("k")).toBe('{"a":1}');
    storage.removeItem("k");
    expect(localStorage.getItem("k")).toBeNull();
  });

  it("async storage keeps JSON and falls back to the default for what it cannot read", () => {
    const storage = asyncStorage<unknown>();
    storage.setItem("k", "grid");
    expect(localStorage.getItem("k")).toBe('"grid"');
    expect(storage.getItem("k", "x")).toBe("grid");
    localStorage.setItem("k", "{broken");
    expect(storage.getItem("k", "x")).toBe("x");
  });

  it("settings cells start from their defaults and then follow the stored values", () => {
    localStorage.setItem("docLayout", '"list"');
    const store = createStore();
    expect(store.get(docLayoutAtom)).toBe("grid");
    expect(store.get(singleKeyShortcutsEnabledAtom)).toBe(true);
    const unsubscribe = store.sub(docLayoutAtom, () => {});
    expect(store.get(docLayoutAtom)).toBe("list");
    store.set(singleKeyShortcutsEnabledAtom, false);
    expect(localStorage.getItem("singleKeyShortcutsEnabled")).toBe("false");
    unsubscribe();
  });
});

describe("loadable cells", () => {
  it("reports a promise as loading, then its data or its error", async () => {
    const store = createStore();
    let resolve!: (value: string) => void;
    const source = atom<Promise<string> | string>(new Promise<string>((r) => (resolve = r)));
    const loadable = createLoadableAtom(source);
    store.sub(loadable, () => {});
    expect(store.get(loadable)).toEqual({ state: "loading" });
    resolve("done");
    await vi.waitFor(() => expect(store.get(loadable)).toEqual({ state: "hasData", data: "done" }));
    store.set(source, Promise.reject(new Error("broken")));
    await vi.waitFor(() => expect(store.get(loadable)).toMatchObject({ state: "hasError", error: new Error("broken") }));
    store.set(source, "plain");
    expect(store.get(loadable)).toEqual({ state: "hasData", data: "plain" });
  });
});
