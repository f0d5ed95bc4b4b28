"use client";

import type { ReactNode } from "react";
import { plainElementStyle } from "./markdownStyles";

/**
 * A row that scrolls sideways when its content is wider, laid out as the interface's horizontal scroll view lays
 * out its area and content; `fill` makes the content at least as wide as the area.
 */
export function HorizontalScroll({ fill = false, children }: { fill?: boolean; children: ReactNode }) {
  return (
    // Focusable, so that arrow keys scroll what is wider than the page.
    // eslint-disable-next-line jsx-a11y/no-noninteractive-tabindex
    <div className="markdown-scroll-x" tabIndex={0}>
      {plainElementStyle}
      <div className={fill ? "markdown-scroll-x-content markdown-fill" : "markdown-scroll-x-content"}>{children}</div>
    </div>
  );
}
