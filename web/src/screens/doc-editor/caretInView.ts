"use client";

// The editor pane scrolls by itself under a title bar and over a pinned toolbar; the browser and the rich text
// reveal the caret within the pane's box, where the toolbar may still cover it. This keeps the caret's line in the
// part of the pane a person can see.
import { useEffect, type RefObject } from "react";

export interface Span {
  top: number;
  bottom: number;
}

/** Room kept between the caret's line and the edge it is brought to. */
const CARET_MARGIN_PX = 12;

/**
 * How far to scroll (positive: down) so that `caret` stands inside `band` with `margin` to spare; 0 when it already
 * does. A line taller than the band is brought to the band's top.
 */
export function caretScrollDelta(caret: Span, band: Span, margin = CARET_MARGIN_PX): number {
  const top = band.top + margin;
  const bottom = band.bottom - margin;
  if (caret.top < top || caret.bottom - caret.top > bottom - top) return caret.top - top;
  if (caret.bottom > bottom) return caret.bottom - bottom;
  return 0;
}

/** Where the caret is drawn: a focused field's box, or the selection's line in editable text. */
function caretSpan(pane: HTMLElement): Span | null {
  const active = document.activeElement;
  if (!(active instanceof HTMLElement) || !pane.contains(active)) return null;
  if (active instanceof HTMLInputElement || active instanceof HTMLTextAreaElement || active instanceof HTMLSelectElement) {
    const box = active.getBoundingClientRect();
    return { top: box.top, bottom: Math.min(box.bottom, box.top + Math.max(32, parseFloat(getComputedStyle(active).lineHeight) || 0) + 8) };
  }
  const selection = window.getSelection();
  if (!selection || selection.rangeCount === 0 || !selection.focusNode || !pane.contains(selection.focusNode)) return null;
  const range = document.createRange();
  range.setStart(selection.focusNode, selection.focusOffset);
  const line = [...range.getClientRects()].find((rect) => rect.height > 0);
  if (line) return { top: line.top, bottom: line.bottom };
  // A caret in an empty line has no box of its own; its block has.
  const node = selection.focusNode;
  const block = node instanceof Element ? node : node.parentElement;
  const box = block?.getBoundingClientRect();
  return box && box.height > 0 ? { top: box.top, bottom: Math.min(box.bottom, box.top + 40) } : null;
}

/** The scrolling element behind a scroll view's handle (which may be the element itself). */
function scrollableNode(handle: unknown): HTMLElement | null {
  if (handle instanceof HTMLElement) return handle;
  const getNode = (handle as { getScrollableNode?: () => unknown } | null)?.getScrollableNode;
  const node = typeof getNode === "function" ? getNode.call(handle) : null;
  return node instanceof HTMLElement ? node : null;
}

/**
 * After every caret move and edit inside the scroll view, scrolls it so the caret's line is visible above whatever
 * is pinned at its bottom (`pinnedBottom`, looked up in the scroll view).
 */
export function useCaretKeptInView(scroller: RefObject<unknown>, pinnedBottom: string): void {
  useEffect(() => {
    const pane = scrollableNode(scroller.current);
    if (!pane) return;
    let frame = 0;
    const reveal = () => {
      frame = 0;
      const caret = caretSpan(pane);
      if (!caret) return;
      const box = pane.getBoundingClientRect();
      const pinned = pane.querySelector(pinnedBottom)?.getBoundingClientRect();
      const band = { top: box.top, bottom: pinned && pinned.height > 0 && pinned.top < box.bottom ? Math.max(box.top, pinned.top) : box.bottom };
      const delta = caretScrollDelta(caret, band);
      if (delta !== 0) pane.scrollTop += delta;
    };
    const schedule = () => {
      if (!frame) frame = requestAnimationFrame(reveal);
    };
    document.addEventListener("selectionchange", schedule);
    pane.addEventListener("input", schedule, true);
    pane.addEventListener("focusin", schedule);
    return () => {
      if (frame) cancelAnimationFrame(frame);
      document.removeEventListener("selectionchange", schedule);
      pane.removeEventListener("input", schedule, true);
      pane.removeEventListener("focusin", schedule);
    };
  }, [scroller, pinnedBottom]);
}
