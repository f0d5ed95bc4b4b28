"use client";

import { useSyncExternalStore } from "react";
import { applyStoredTheme } from "./themeBoot";

export type ThemePreference = "light" | "dark" | "system";
const THEME_STORAGE_KEY = "theme";
const SYSTEM_DARK_QUERY = "(prefers-color-scheme: dark)";

function readThemePreference(): ThemePreference {
  try {
    const stored = window.localStorage.getItem(THEME_STORAGE_KEY);
    return stored === "light" || stored === "dark" ? stored : "system";
  } catch {
    return "system";
  }
}

/** The order a toggle walks: away from the system's own scheme first. */
export function nextThemePreference(current: ThemePreference, systemDark: boolean): ThemePreference {
  const order: ThemePreference[] = systemDark ? ["system", "light", "dark"] : ["system", "dark", "light"];
  return order[(order.indexOf(current) + 1) % order.length];
}

const listeners = new Set<() => void>();
const notify = () => {
  for (const listener of [...listeners]) listener();
};

/** Stores the preference and swaps the html element's theme class; the UI kit follows that class. */
export function setThemePreference(preference: ThemePreference): void {
  window.localStorage.setItem(THEME_STORAGE_KEY, preference);
  applyStoredTheme();
  notify();
}

function toggleThemePreference(): ThemePreference {
  const next = nextThemePreference(readThemePreference(), window.matchMedia(SYSTEM_DARK_QUERY).matches);
  setThemePreference(next);
  return next;
}

/** Follows changes made in other windows of the application and, for "system", the system's scheme. */
export function followThemeChanges(): () => void {
  const onStorage = (event: StorageEvent) => {
    if (event.key !== THEME_STORAGE_KEY && event.key !== null) return;
    applyStoredTheme();
    notify();
  };
  const systemScheme = window.matchMedia(SYSTEM_DARK_QUERY);
  const onSystemChange = () => {
    if (readThemePreference() === "system") applyStoredTheme();
  };
  window.addEventListener("storage", onStorage);
  systemScheme.addEventListener?.("change", onSystemChange);
  return () => {
    window.removeEventListener("storage", onStorage);
    systemScheme.removeEventListener?.("change", onSystemChange);
  };
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useThemePreference() {
  const preference = useSyncExternalStore(subscribe, readThemePreference, () => "system" as const);
  return { preference, setPreference: setThemePreference, toggle: toggleThemePreference };
}
