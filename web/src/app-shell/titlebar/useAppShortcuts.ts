"use client";

import { useEffect, useRef } from "react";
import { confirmLeaving } from "@/routing/leaveGuard";
import { APP_SHORTCUTS, historyStep, matchesSingleKeyShortcut } from "./shortcuts";

export interface AppShortcutHandlers {
  enabled: boolean;
  toggleSidebar: () => void;
  createDoc: () => void;
}

/** Alt+Left and Alt+Right step through the window's history, asking first when leaving would lose changes. */
function useHistoryKeys(): void {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const step = historyStep(event);
      if (step === null) return;
      event.preventDefault();
      void confirmLeaving(null).then((leave) => {
        if (leave) window.history.go(step);
      });
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);
}

/** B toggles the sidebar and N opens a new document, while single-key shortcuts are on. */
export function useAppShortcuts({ enabled, toggleSidebar, createDoc }: AppShortcutHandlers): void {
  const handlers = useRef({ toggleSidebar, createDoc });
  handlers.current = { toggleSidebar, createDoc };
  useHistoryKeys();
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
