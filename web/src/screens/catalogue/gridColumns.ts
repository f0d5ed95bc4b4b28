import { useTextScale } from "@/ui/useTextScale";
import { useWindowWidth } from "@/ui/useWindowWidth";
import type { DocLayout } from "./docLayout";

/** Below this window width document cards take the whole row. */
export const MIN_GRID_WIDTH = 360;
/** Above this text scale document cards take the whole row. */
const MAX_GRID_TEXT_SCALE = 1.3;

export interface SingleColumnInput {
  layout: DocLayout;
  /** Null while unknown (pre-rendering): not narrow. */
  windowWidth: number | null;
  minGridWidth: number;
  textScale: number;
}

/** One column in the list layout, on a window narrower than the grid needs, or with text scaled above 1.3 times. */
export function singleColumn({ layout, windowWidth, minGridWidth, textScale }: SingleColumnInput): boolean {
  return layout === "list" || (windowWidth !== null && windowWidth < minGridWidth) || textScale > MAX_GRID_TEXT_SCALE;
}

/** Whether documents show in one column on this window at this text size. */
export function useSingleColumn(layout: DocLayout, minGridWidth = MIN_GRID_WIDTH): boolean {
  return singleColumn({ layout, windowWidth: useWindowWidth(), minGridWidth, textScale: useTextScale() });
}

export interface GridColumnsInput {
  /** The width the list may use. */
  width: number;
  itemWidth: number;
  minColumns: number;
  single: boolean;
}

/** How many columns a list gets: one when asked for a single column, else as many items as fit, at least the minimum. */
export function gridColumns({ width, itemWidth, minColumns, single }: GridColumnsInput): number {
  if (single || width <= 0) return 1;
  return Math.max(minColumns, Math.floor(width / itemWidth));
}

/** The items dealt into columns in turn, so each column stacks its own items at their own heights. */
export function dealIntoColumns<T>(items: readonly T[], columns: number): T[][] {
  const dealt: T[][] = Array.from({ length: Math.max(1, columns) }, () => []);
  items.forEach((item, index) => dealt[index % dealt.length]!.push(item));
  return dealt;
}
