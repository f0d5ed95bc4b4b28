// The docked side panel's width: dragged from its left edge, or stepped with the arrow keys.

export const PANEL_DEFAULT_WIDTH = 340;
export const PANEL_MIN_WIDTH = 260;
export const PANEL_MAX_WIDTH = 520;
/** Dragging or stepping below this closes the panel instead of resizing it. */
const PANEL_CLOSE_WIDTH = 180;
const PANEL_KEY_STEP = 16;

/** The new width, or null when the panel closes. The panel sits on the right, so moving left widens it. */
export function draggedPanelWidth(startWidth: number, startX: number, pointerX: number): number | null {
  const wanted = startWidth + startX - pointerX;
  if (wanted < PANEL_CLOSE_WIDTH) return null;
  return Math.min(PANEL_MAX_WIDTH, Math.max(PANEL_MIN_WIDTH, wanted));
}

/**
 * Arrow Left widens and Arrow Right narrows by one step; other keys change nothing (undefined). Steps never leave
 * the resizing range, so a step below its minimum is the keyboard's way to close the panel.
 */
export function steppedPanelWidth(width: number, key: string): number | null | undefined {
  if (key === "ArrowLeft") return Math.min(PANEL_MAX_WIDTH, width + PANEL_KEY_STEP);
  if (key !== "ArrowRight") return undefined;
  const wanted = width - PANEL_KEY_STEP;
  return wanted < PANEL_MIN_WIDTH ? null : wanted;
}
