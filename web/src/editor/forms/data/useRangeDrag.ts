"use client";

// Dragging from a pressed cell extends the selected range to the cell under the pointer, scrolling the page when
// the pointer nears the window's edge; on touch only once the finger has rested.
import { useEffect, useRef, type PointerEvent as ReactPointerEvent, type RefObject } from "react";
import { cellByDistance, edgeScrollStep, normalizeRange, type Cell, type CellRange, type Grid } from "./grid";

const MOUSE_DRAG_DISTANCE = 4;
const TOUCH_REST_MS = 300;
const TOUCH_SLOP = 8;
const SCROLL_TICK_MS = 16;

/** The grid cell under a point, if any. */
function cellAt(root: HTMLElement | null, x: number, y: number): Cell | null {
  const element = document.elementFromPoint(x, y)?.closest<HTMLElement>("[data-grid-cell]");
  if (!element || !root?.contains(element)) return null;
  const [row, column] = (element.dataset.gridCell ?? "").split(".").map(Number);
  return Number.isInteger(row) && Number.isInteger(column) ? { row, column } : null;
}

/** The element that scrolls the page around the grid: the nearest scrolling ancestor, else the document. */
function scrollerOf(element: HTMLElement | null): Element | null {
  for (let node = element?.parentElement ?? null; node; node = node.parentElement) {
    const { overflowY } = getComputedStyle(node);
    if ((overflowY === "auto" || overflowY === "scroll") && node.scrollHeight > node.clientHeight) return node;
  }
  return document.scrollingElement;
}

/** Starts a press's drag from its cell; the drag ends with the press, or when the grid goes. */
export function useRangeDrag(root: RefObject<HTMLElement | null>, grid: Grid, onRange: (range: CellRange) => void) {
  const gridRef = useRef(grid);
  gridRef.current = grid;
  const stopDrag = useRef<(() => void) | null>(null);
  useEffect(() => () => stopDrag.current?.(), []);

  return (event: ReactPointerEvent, from: Cell) => {
    stopDrag.current?.();
    const startX = event.clientX;
    const startY = event.clientY;
    const touch = event.pointerType === "touch";
    let ready = !touch;
    let dragging = false;
    let pointerY = startY;
    let ticker: ReturnType<typeof setInterval> | undefined;
    const rest = touch ? setTimeout(() => (ready = true), TOUCH_REST_MS) : undefined;
    const scroller = scrollerOf(root.current);

    const move = (moveEvent: PointerEvent) => {
      const distance = Math.hypot(moveEvent.clientX - startX, moveEvent.clientY - startY);
      if (!dragging) {
        if (!ready) return distance > TOUCH_SLOP ? stop() : undefined;
        if (distance <= MOUSE_DRAG_DISTANCE) return;
        dragging = true;
        ticker = setInterval(() => {
          const step = edgeScrollStep(pointerY, window.innerHeight);
          if (step !== 0) scroller?.scrollBy(0, step);
        }, SCROLL_TICK_MS);
      }
      pointerY = moveEvent.clientY;
      const reached = cellAt(root.current, moveEvent.clientX, moveEvent.clientY) ?? cellByDistance(gridRef.current, from, moveEvent.clientX - startX, moveEvent.clientY - startY);
      onRange(normalizeRange(from, reached));
    };
    // While a range is being dragged the page does not scroll under the finger or the wheel.
    const holdPage = (holdEvent: Event) => {
      if (dragging || (touch && ready)) holdEvent.preventDefault();
    };
    const stop = () => {
      clearTimeout(rest);
      clearInterval(ticker);
      document.removeEventListener("pointermove", move);
      document.removeEventListener("pointerup", stop);
      document.removeEventListener("pointercancel", stop);
      document.removeEventListener("touchmove", holdPage);
      document.removeEventListener("wheel", holdPage);
      stopDrag.current = null;
    };
    document.addEventListener("pointermove", move);
    document.addEventListener("pointerup", stop);
    document.addEventListener("pointercancel", stop);
    document.addEventListener("touchmove", holdPage, { passive: false });
    document.addEventListener("wheel", holdPage, { passive: false });
    stopDrag.current = stop;
  };
}
