"use client";

import { createContext, useContext, useRef, type ReactNode } from "react";

// A field may sit in a closed pane (a tab, an accordion item, a carousel slide, a dialog). The pane stays mounted
// so the field keeps its place in its Submit's scope; when the field fails validation, its panes open, outermost
// first, so the reader sees the message.

export type RevealPane = () => void;

const PaneRevealContext = createContext<RevealPane | null>(null);

/** Opens every pane around the calling block, or nothing outside panes. */
export function usePaneReveal(): RevealPane | null {
  return useContext(PaneRevealContext);
}

/** Content of one pane: `open` shows it; what is nested inside opens this pane and its own outer panes. */
export function PaneContent({ open, children }: { open: () => void; children: ReactNode }) {
  const outer = useContext(PaneRevealContext);
  const latest = useRef({ outer, open });
  latest.current = { outer, open };
  const reveal = useRef<RevealPane>(() => {
    latest.current.outer?.();
    latest.current.open();
  });
  return <PaneRevealContext.Provider value={reveal.current}>{children}</PaneRevealContext.Provider>;
}
