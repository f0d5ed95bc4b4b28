"use client";

import { createContext, useContext, useRef, type ReactNode } from "react";

// A field may sit in a closed pane (a tab, an accordion item, a carousel slide, a dialog). The pane stays mounted
// so the field keeps its place in its Submit's scope; when the field fails validation, its panes open, outermost
// first, so the reader sees the message.

export type RevealPane = () => void;

const PaneRevealContext = createContext<RevealPane | null>(null);
const PaneShownContext = createContext(true);

/** Opens every pane around the calling block, or nothing outside panes. */
export function usePaneReveal(): RevealPane | null {
  return useContext(PaneRevealContext);
}

/** Whether the calling block's panes are all open, so that it is on show. */
export function usePaneShown(): boolean {
  return useContext(PaneShownContext);
}

/**
 * Content of one pane, `shown` while its pane is open; `open` opens it. What is nested inside opens this pane and
 * its own outer panes.
 */
export function PaneContent({ shown, open, children }: { shown: boolean; open: () => void; children: ReactNode }) {
  const outer = useContext(PaneRevealContext);
  const outerShown = useContext(PaneShownContext);
  const latest = useRef({ outer, open });
  latest.current = { outer, open };
  const reveal = useRef<RevealPane>(() => {
    latest.current.outer?.();
    latest.current.open();
  });
  return (
    <PaneRevealContext.Provider value={reveal.current}>
      <PaneShownContext.Provider value={outerShown && shown}>{children}</PaneShownContext.Provider>
    </PaneRevealContext.Provider>
  );
}
