import { useSyncExternalStore } from "react";

const DEFAULT_FONT_SIZE_PX = 16;

/** How far the reader's text size departs from the default: the root font size over 16 px (1 while pre-rendering). */
function readTextScale(root: Element): number {
  const size = Number.parseFloat(getComputedStyle(root).fontSize);
  return Number.isFinite(size) && size > 0 ? size / DEFAULT_FONT_SIZE_PX : 1;
}

/** The text scale, read again whenever the window changes size. */
export function useTextScale(): number {
  return useSyncExternalStore(
    (onChange) => {
      window.addEventListener("resize", onChange);
      return () => window.removeEventListener("resize", onChange);
    },
    () => readTextScale(document.documentElement),
    () => 1,
  );
}
