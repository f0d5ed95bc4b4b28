import { atom } from "jotai";
import { atomWithStorage } from "jotai/utils";
import { asyncStorage } from "@/data/storage/storageAdapters";
import { DEFAULT_SIDEBAR_WIDTH, MAX_SIDEBAR_WIDTH, MIN_SIDEBAR_WIDTH } from "./constants";

export const SIDEBAR_PREFERENCES_KEY = "appSidebarPreferences";

export interface SidebarPreferences {
  isOpen: boolean;
  width: number;
}

export function clampSidebarWidth(width: number): number {
  return Math.min(MAX_SIDEBAR_WIDTH, Math.max(MIN_SIDEBAR_WIDTH, width));
}

/** Any stored value as preferences: open unless stored false, a finite width within the limits. */
export function normaliseSidebarPreferences(value: unknown): SidebarPreferences {
  const record = value !== null && typeof value === "object" ? (value as Record<string, unknown>) : {};
  const width = typeof record.width === "number" && Number.isFinite(record.width) ? record.width : DEFAULT_SIDEBAR_WIDTH;
  return {
    isOpen: typeof record.isOpen === "boolean" ? record.isOpen : true,
    width: clampSidebarWidth(width),
  };
}

const stored = asyncStorage<unknown>();

// Every read and every write goes through the normalisation; a read that had to change the record writes it back.
const sidebarStorage = {
  getItem(key: string, initialValue: SidebarPreferences): SidebarPreferences {
    const raw = stored.getItem(key, undefined);
    if (raw === undefined) return initialValue;
    const preferences = normaliseSidebarPreferences(raw);
    if (JSON.stringify(raw) !== JSON.stringify(preferences)) stored.setItem(key, preferences);
    return preferences;
  },
  setItem(key: string, value: SidebarPreferences): void {
    stored.setItem(key, normaliseSidebarPreferences(value));
  },
  removeItem(key: string): void {
    stored.removeItem(key);
  },
};

const storedPreferencesAtom = atomWithStorage<SidebarPreferences>(
  SIDEBAR_PREFERENCES_KEY,
  { isOpen: true, width: DEFAULT_SIDEBAR_WIDTH },
  sidebarStorage,
);

/** The docked sidebar's stored open flag and width, kept across restarts. */
export const sidebarPreferencesAtom = atom(
  (get) => get(storedPreferencesAtom),
  (_get, set, next: SidebarPreferences) => set(storedPreferencesAtom, normaliseSidebarPreferences(next)),
);
