"use client";

import { createContext, useContext } from "react";

export interface AppLayoutContextValue {
  isAppLayout: boolean;
  isDesktopRuntime: boolean;
  presentation: "docked" | "drawer" | null;
  runtime: "desktop" | null;
}

export const AppLayoutContext = createContext<AppLayoutContextValue>({
  isAppLayout: false,
  isDesktopRuntime: false,
  presentation: null,
  runtime: null,
});

/** Screens size sticky elements against the title bar when they are inside the shell. */
export function useAppLayout(): AppLayoutContextValue {
  return useContext(AppLayoutContext);
}
