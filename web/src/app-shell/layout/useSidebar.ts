"use client";

import { useAtom } from "jotai";
import { useEffect, useRef, useState, type KeyboardEvent, type MouseEvent } from "react";
import { useMediaQuery } from "@/ui/useMediaQuery";
import { DOCKED_MIN_WIDTH, SIDEBAR_CLOSE_DRAG_WIDTH, SIDEBAR_KEYBOARD_STEP } from "./constants";
import { clampSidebarWidth, sidebarPreferencesAtom } from "./sidebarPreferences";

export type SidebarPresentation = "docked" | "drawer";

export interface SidebarControl {
  presentation: SidebarPresentation;
  /** The current presentation's open flag. */
  isOpen: boolean;
  width: number;
  /** False while a drag is in progress (and until it ends). */
  transitions: boolean;
  dragging: boolean;
  open(): void;
  close(): void;
  toggle(): void;
  startResize(event: MouseEvent): void;
  resizeByKey(event: KeyboardEvent): void;
}

/** The next width of a drag, or null when the drag should close the sidebar. */
function dragWidth(startWidth: number, startX: number, x: number): number | null {
  const width = startWidth + (x - startX);
  return width < SIDEBAR_CLOSE_DRAG_WIDTH ? null : clampSidebarWidth(width);
}

/** The sidebar's state: docked from the stored preferences at wide windows, else a drawer that starts closed. */
export function useSidebar(pathname: string): SidebarControl {
  const docked = useMediaQuery(`(min-width: ${DOCKED_MIN_WIDTH}px)`, true);
  const presentation: SidebarPresentation = docked ? "docked" : "drawer";
  const [preferences, setPreferences] = useAtom(sidebarPreferencesAtom);
  const [drawerOpen, setDrawerOpen] = useState(false);
  const [transitions, setTransitions] = useState(true);
  const [dragging, setDragging] = useState(false);
  const drag = useRef<{ x: number; width: number } | null>(null);
  const latest = useRef(preferences);
  latest.current = preferences;

  // The drawer closes on every navigation and whenever the window becomes narrow.
  useEffect(() => setDrawerOpen(false), [pathname, presentation]);

  const setOpen = (open: boolean) => {
    setTransitions(true);
    if (presentation === "docked") setPreferences({ ...latest.current, isOpen: open });
    else setDrawerOpen(open);
  };
  const isOpen = presentation === "docked" ? preferences.isOpen : drawerOpen;

  const endDrag = () => {
    drag.current = null;
    setDragging(false);
    setTransitions(true);
  };

  useEffect(() => {
    if (!dragging) return;
    const onMove = (event: globalThis.MouseEvent) => {
      const start = drag.current;
      if (!start) return;
      const width = dragWidth(start.width, start.x, event.clientX);
      if (width === null) {
        // The stored width stays that of the last move.
        setPreferences({ ...latest.current, isOpen: false });
        endDrag();
        return;
      }
      setPreferences({ ...latest.current, width });
    };
    window.addEventListener("mousemove", onMove);
    window.addEventListener("mouseup", endDrag);
    return () => {
      window.removeEventListener("mousemove", onMove);
      window.removeEventListener("mouseup", endDrag);
    };
  }, [dragging, setPreferences]);

  return {
    presentation,
    isOpen,
    width: preferences.width,
    transitions,
    dragging,
    open: () => setOpen(true),
    close: () => setOpen(false),
    toggle: () => setOpen(!isOpen),
    startResize(event) {
      if (presentation !== "docked") return;
      event.preventDefault();
      drag.current = { x: event.clientX, width: latest.current.width };
      setTransitions(false);
      setDragging(true);
    },
    resizeByKey(event) {
      const step = event.key === "ArrowLeft" ? -SIDEBAR_KEYBOARD_STEP : event.key === "ArrowRight" ? SIDEBAR_KEYBOARD_STEP : 0;
      if (step === 0) return;
      event.preventDefault();
      setPreferences({ ...latest.current, width: clampSidebarWidth(latest.current.width + step) });
    },
  };
}
