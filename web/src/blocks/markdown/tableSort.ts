type SortDirection = "ascending" | "descending";

export interface TableSortState {
  sortColumn: number | null;
  sortDirection: SortDirection | null;
}

const UNSORTED: TableSortState = { sortColumn: null, sortDirection: null };

/** Another column sorts ascending; the same column goes ascending → descending → unsorted. */
export function nextSortState(current: TableSortState, column: number): TableSortState {
  if (current.sortColumn !== column || current.sortDirection === null) return { sortColumn: column, sortDirection: "ascending" };
  if (current.sortDirection === "ascending") return { sortColumn: column, sortDirection: "descending" };
  return UNSORTED;
}

const leadingDecimal = /^\s*[-+]?(?:\d+(?:\.\d*)?|\.\d+)/;

function leadingNumber(text: string): number | null {
  const match = leadingDecimal.exec(text);
  return match ? Number(match[0]) : null;
}

/** Two cell texts by value when both start with a number, else by locale text order. */
function compareCellTexts(a: string, b: string): number {
  const x = leadingNumber(a);
  const y = leadingNumber(b);
  if (x !== null && y !== null) return x - y;
  return a.localeCompare(b);
}

/** Row positions in the order the state asks for; document order when unsorted. */
export function sortedRowOrder(cellTexts: readonly (readonly string[])[], state: TableSortState): number[] {
  const order = cellTexts.map((_, index) => index);
  const column = state.sortColumn;
  if (column === null || state.sortDirection === null) return order;
  order.sort((a, b) => compareCellTexts(cellTexts[a][column] ?? "", cellTexts[b][column] ?? "") || a - b);
  return state.sortDirection === "descending" ? order.reverse() : order;
}

export function readTableSortState(saved: Record<string, unknown> | null): TableSortState {
  const column = saved?.sortColumn;
  const direction = saved?.sortDirection;
  if (typeof column !== "number" || (direction !== "ascending" && direction !== "descending")) return UNSORTED;
  return { sortColumn: column, sortDirection: direction };
}
