"use client";

import { useEffect, useRef } from "react";
import { APP_SHORTCUTS, matchesSingleKeyShortcut } from "./shortcuts";

export interface AppShortcutHandlers {
  enabled: boolean;
  toggleSidebar: () => void;
  createDoc: () => void;
}

/** B toggles the sidebar and N opens a new document, while single-key shortcuts are on. */
export function useAppShortcuts({ enabled, toggleSidebar, createDoc }: AppShortcutHandlers): void {
  const handlers = useRef({ toggleSidebar, createDoc });
  handlers.current = { toggleSidebar, createDoc };
  useEffect(() => {
    if (!enabled) return;
    const onKey = (event: KeyboardEvent) => {
      if (matchesSingleKeyShortcut(event, APP_SHORTCUTS.toggleSidebar)) {
        event.preventDefault();
        handlers.current.toggleSidebar();
      } else if (matchesSingleKeyShortcut(event, APP_SHORTCUTS.createDoc)) {
        event.preventDefault();
        handlers.current.createDoc();
      }
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [enabled]);
}
