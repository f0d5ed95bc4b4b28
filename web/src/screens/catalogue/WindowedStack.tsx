"use client";

import { useVirtualizer } from "@tanstack/react-virtual";
import { memo, useLayoutEffect, useRef, useState, type ReactNode } from "react";

/** Items drawn past each end of the visible part, so that a wheel turn or Tab finds them already there. */
const OVERSCAN = 4;

/** The nearest ancestor that scrolls vertically; null when there is none. */
function scrollingAncestor(element: HTMLElement | null): HTMLElement | null {
  for (let box = element?.parentElement; box; box = box.parentElement) {
    if (/auto|scroll|overlay/.test(getComputedStyle(box).overflowY)) return box;
  }
  return null;
}

/**
 * One item's content, drawn again only when the item or what draws it changes: the stack renders on every scroll
 * step, and drawing each card in view again there made a wheel turn cost the page seconds of processor time.
 */
const WindowedItem = memo(function WindowedItem({ index, render }: { index: number; render: (index: number) => ReactNode }) {
  return render(index);
});

interface WindowedStackProps {
  count: number;
  /** The height an item is taken to have until it is drawn and measured. */
  estimateHeight: number;
  gap: number;
  itemKey: (index: number) => string;
  children: (index: number) => ReactNode;
}

/**
 * A vertical stack that draws only the items near the visible part of the area it scrolls in; the others are
 * space of their measured (or, until drawn, estimated) height, so the scroll bar and positions stay as if all were
 * there. With no scrolling area, or one not laid out, every item is drawn.
 */
export function WindowedStack({ count, estimateHeight, gap, itemKey, children }: WindowedStackProps) {
  const stack = useRef<HTMLDivElement | null>(null);
  // Undefined until looked for after mount; the first render is windowed against the window's height meanwhile.
  const [area, setArea] = useState<HTMLElement | null | undefined>(undefined);
  const [margin, setMargin] = useState(0);
  useLayoutEffect(() => setArea(scrollingAncestor(stack.current)), []);
  // Where the stack starts within the area's content, again whenever that content changes size (what lies above
  // the stack may grow or shrink).
  useLayoutEffect(() => {
    const element = stack.current;
    if (!area || !element) return;
    const measure = () => {
      const offset = element.getBoundingClientRect().top - area.getBoundingClientRect().top + area.scrollTop;
      setMargin((previous) => (Math.abs(offset - previous) >= 1 ? offset : previous));
    };
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(area.firstElementChild ?? area);
    return () => observer.disconnect();
  }, [area]);
  const virtualizer = useVirtualizer<HTMLElement, HTMLDivElement>({
    count,
    getScrollElement: () => area ?? null,
    estimateSize: () => estimateHeight,
    gap,
    overscan: OVERSCAN,
    scrollMargin: margin,
    getItemKey: itemKey,
    initialRect: { width: 0, height: typeof window === "undefined" ? 0 : window.innerHeight },
  });
  const windowed = area === undefined || (area !== null && (virtualizer.scrollRect?.height ?? 0) > 0);

  if (!windowed) {
    return (
      <div ref={stack} style={{ display: "flex", flexDirection: "column", gap }}>
        {Array.from({ length: count }, (_, index) => (
          <div key={itemKey(index)}>{children(index)}</div>
        ))}
      </div>
    );
  }
  return (
    <div ref={stack} style={{ position: "relative", height: virtualizer.getTotalSize() }}>
      {virtualizer.getVirtualItems().map((item) => (
        <div
          key={item.key}
          ref={virtualizer.measureElement}
          data-index={item.index}
          style={{ position: "absolute", top: 0, left: 0, width: "100%", transform: `translateY(${item.start - margin}px)` }}
        >
          <WindowedItem index={item.index} render={children} />
        </div>
      ))}
    </div>
  );
}
