import { atomWithStorage } from "jotai/utils";
import { asyncStorage } from "@/data/storage/storageAdapters";

export type DocLayout = "grid" | "list";

export const DOC_LAYOUT_KEY = "docLayout";

/** Any stored value as a layout: "list" when it says so, else the grid. */
export function readDocLayout(value: unknown): DocLayout {
  return value === "list" ? "list" : "grid";
}

const stored = asyncStorage<unknown>();

const layoutStorage = {
  getItem: (key: string, initialValue: DocLayout): DocLayout => {
    const raw = stored.getItem(key, undefined);
    return raw === undefined ? initialValue : readDocLayout(raw);
  },
  setItem: (key: string, value: DocLayout) => stored.setItem(key, readDocLayout(value)),
  removeItem: (key: string) => stored.removeItem(key),
};

// Read from storage when first watched, after mount: the pre-rendered page always shows the grid.
/** The grid or list choice shared by every screen with the layout switch. */
export const docLayoutAtom = atomWithStorage<DocLayout>(DOC_LAYOUT_KEY, "grid", layoutStorage);
