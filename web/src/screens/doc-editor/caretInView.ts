"use client";

// The editor pane scrolls by itself under a title bar and over a pinned toolbar; the browser and the rich text
// reveal the caret within the pane's box, where the toolbar may still cover it. This keeps the caret's line in the
// part of the pane a person can see, and pages through it by Page Up/Down.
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

/** What Page Up/Down keeps in sight of the page it leaves, so that no line goes by unseen. */
const PAGE_OVERLAP_PX = 40;

/** How far Page Up/Down scrolls: the height a person sees between the pane's top and the pinned bottom, less an overlap. */
function pageScrollStep(band: Span, overlap = PAGE_OVERLAP_PX): number {
  return Math.max(1, band.bottom - band.top - overlap);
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

/** The part of the pane a person sees: from its top to whatever is pinned over its bottom. */
function visibleBand(pane: HTMLElement, pinnedBottom: string): Span {
  const box = pane.getBoundingClientRect();
  const pinned = pane.querySelector(pinnedBottom)?.getBoundingClientRect();
  return { top: box.top, bottom: pinned && pinned.height > 0 && pinned.top < box.bottom ? Math.max(box.top, pinned.top) : box.bottom };
}

/** The caret's point in editable text: the left of its line and the middle of its height. */
function caretPoint(): { x: number; y: number } | null {
  const selection = window.getSelection();
  if (!selection || !selection.focusNode) return null;
  const range = document.createRange();
  range.setStart(selection.focusNode, selection.focusOffset);
  const line = [...range.getClientRects()].find((rect) => rect.height > 0);
  const node = selection.focusNode;
  const box = line ?? (node instanceof Element ? node : node.parentElement)?.getBoundingClientRect();
  return box && box.height > 0 ? { x: box.left + 1, y: Math.min(box.top + box.height / 2, box.top + 12) } : null;
}

/**
 * The text position of `host` nearest to the point (x, y): at it, or a few pixels further up or down within `band`,
 * where a component or a gap between blocks stands at the point itself.
 */
function textPositionNear(host: Element, x: number, y: number, band: Span): { node: Node; offset: number } | null {
  for (let distance = 0; distance < band.bottom - band.top; distance += 8) {
    for (const at of distance === 0 ? [y] : [y + distance, y - distance]) {
      if (at <= band.top || at >= band.bottom) continue;
      const range = document.caretRangeFromPoint(x, at);
      const container = range?.startContainer;
      const element = container instanceof Element ? container : container?.parentElement;
      if (range && element?.closest('[contenteditable="true"]') === host) return { node: range.startContainer, offset: range.startOffset };
    }
  }
  return null;
}

/**
 * Page Up/Down in the rich text: the pane scrolls by a page and the caret keeps its place on the screen, so that it
 * moves by what scrolled by; on the first and the last page it goes the rest of the way. The web view's own paging
 * brings the caret's line to the top, which skips the lines between the caret and the foot of the pane unseen.
 */
function pageThrough(pane: HTMLElement, pinnedBottom: string, event: KeyboardEvent): void {
  const down = event.key === "PageDown";
  if ((!down && event.key !== "PageUp") || event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) return;
  const host = event.target instanceof Element ? event.target.closest('[contenteditable="true"]') : null;
  const caret = caretPoint();
  if (!host || !pane.contains(host) || !caret) return;
  event.preventDefault();
  const band = visibleBand(pane, pinnedBottom);
  const step = down ? pageScrollStep(band) : -pageScrollStep(band);
  const before = pane.scrollTop;
  pane.scrollTop = before + step;
  const rest = step - (pane.scrollTop - before);
  const target = textPositionNear(host, caret.x, Math.min(Math.max(caret.y + rest, band.top + 1), band.bottom - 1), band);
  const selection = window.getSelection();
  if (!target || !selection) return;
  if (event.shiftKey) selection.extend(target.node, target.offset);
  else selection.collapse(target.node, target.offset);
}

/**
 * After every caret move and edit inside the scroll view, scrolls it so the caret's line is visible above whatever
 * is pinned at its bottom (`pinnedBottom`, looked up in the scroll view); Page Up/Down page through it.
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
      const delta = caretScrollDelta(caret, visibleBand(pane, pinnedBottom));
      if (delta !== 0) pane.scrollTop += delta;
    };
    const schedule = () => {
      if (!frame) frame = requestAnimationFrame(reveal);
    };
    const page = (event: KeyboardEvent) => pageThrough(pane, pinnedBottom, event);
    document.addEventListener("selectionchange", schedule);
    pane.addEventListener("input", schedule, true);
    pane.addEventListener("focusin", schedule);
    pane.addEventListener("keydown", page);
    return () => {
      if (frame) cancelAnimationFrame(frame);
      document.removeEventListener("selectionchange", schedule);
      pane.removeEventListener("input", schedule, true);
      pane.removeEventListener("focusin", schedule);
      pane.removeEventListener("keydown", page);
    };
  }, [scroller, pinnedBottom]);
}
