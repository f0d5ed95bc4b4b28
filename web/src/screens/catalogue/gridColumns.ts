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
