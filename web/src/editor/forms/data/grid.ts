// The typed rows of a Data component as a small spreadsheet: columns by name, rows of values, a rectangle of
// selected cells (row -1 is the header), and what selecting, copying, pasting and the row and column actions do.
import { delimitedText, parseDelimited } from "@/blocks/data/csv";
import { columnsOf, rowsFromList } from "@/blocks/data/rows";
import { cellText } from "@/blocks/data/tableRows";
import type { DataRow } from "@/documents/form/dataSet";
import { movedList } from "@/editor/forms/formValues";

export interface Grid {
  rows: DataRow[];
  columns: string[];
}

/** A cell by row and column number; row -1 is the header. */
export interface Cell {
  row: number;
  column: number;
}

/** A rectangle of cells, start at or before end in both directions. */
export interface CellRange {
  start: Cell;
  end: Cell;
}

export const HEADER_ROW = -1;
export const CELL_WIDTH = 132;
export const CELL_HEIGHT = 44;

const FIRST_ROW: DataRow = { label: "A", value: 1 };

/** The grid of a `data` list: records copied, other entries as "Item n" rows; an empty list is one row A, 1. */
export function gridFromData(data: unknown): Grid {
  const list = Array.isArray(data) ? data : [];
  const rows = list.length === 0 ? [{ ...FIRST_ROW }] : rowsFromList(list.map((entry) => entry ?? ""));
  const columns = columnsOf(rows);
  return { rows, columns: columns.length > 0 ? columns : ["label", "value"] };
}

const valueOf = (row: DataRow, column: string): unknown => (row[column] === undefined ? "" : row[column]);

/** The rows as written: exactly the grid's columns in order, a missing value as "". */
export const projectedRows = ({ rows, columns }: Grid): DataRow[] => rows.map((row) => Object.fromEntries(columns.map((column) => [column, valueOf(row, column)])));

/** The wished name trimmed (or "column" and the next number when empty), else the first free "column" number. */
export function uniqueColumnName(others: readonly string[], wish: string): string {
  const wanted = wish.trim() || `column${others.length + 1}`;
  if (!others.includes(wanted)) return wanted;
  let number = others.length + 1;
  while (others.includes(`column${number}`)) number += 1;
  return `column${number}`;
}

/** The name a cleared header takes: "" when free, else the shortest run of blanks no other column has. */
export function blankColumnName(others: readonly string[]): string {
  let name = "";
  while (others.includes(name)) name += " ";
  return name;
}

const othersThan = (columns: readonly string[], index: number) => columns.filter((_, position) => position !== index);

/** Column `index` takes `name` and every row's value moves with it. */
function setColumnName(grid: Grid, index: number, name: string): Grid {
  const old = grid.columns[index];
  if (old === name) return grid;
  return {
    columns: grid.columns.map((column, position) => (position === index ? name : column)),
    rows: grid.rows.map((row) => {
      const { [old]: value, ...rest } = row;
      return { ...rest, [name]: value === undefined ? "" : value };
    }),
  };
}

/** A header's new text: nothing for an empty or unchanged name, else the unique name for it. */
export function renameColumn(grid: Grid, index: number, text: string): Grid {
  const wish = text.trim();
  if (wish === "" || wish === grid.columns[index]) return grid;
  return setColumnName(grid, index, uniqueColumnName(othersThan(grid.columns, index), wish));
}

export const normalizeRange = (a: Cell, b: Cell): CellRange => ({
  start: { row: Math.min(a.row, b.row), column: Math.min(a.column, b.column) },
  end: { row: Math.max(a.row, b.row), column: Math.max(a.column, b.column) },
});

export const singleCell = (cell: Cell): CellRange => ({ start: cell, end: cell });

export const isSingleCell = ({ start, end }: CellRange): boolean => start.row === end.row && start.column === end.column;

export const inRange = ({ start, end }: CellRange, { row, column }: Cell): boolean =>
  row >= start.row && row <= end.row && column >= start.column && column <= end.column;

export const wholeRow = (grid: Grid, row: number): CellRange => ({ start: { row, column: 0 }, end: { row, column: grid.columns.length - 1 } });

export const wholeColumn = (grid: Grid, column: number): CellRange => ({ start: { row: HEADER_ROW, column }, end: { row: grid.rows.length - 1, column } });

export const sameRange = (a: CellRange | null, b: CellRange): boolean =>
  !!a && a.start.row === b.start.row && a.start.column === b.start.column && a.end.row === b.end.row && a.end.column === b.end.column;

/** The cell a drag has reached by distance: whole cells from where it started, kept within the grid. */
export function cellByDistance(grid: Grid, from: Cell, dx: number, dy: number): Cell {
  const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));
  return {
    row: clamp(from.row + Math.round(dy / CELL_HEIGHT), HEADER_ROW, grid.rows.length - 1),
    column: clamp(from.column + Math.round(dx / CELL_WIDTH), 0, grid.columns.length - 1),
  };
}

const EDGE_ZONE = 72;
const EDGE_STEP = 18;

/** How far the page scrolls each tick while a drag is near the window's top (negative) or bottom edge. */
export function edgeScrollStep(pointerY: number, windowHeight: number): number {
  const top = pointerY;
  const bottom = windowHeight - pointerY;
  const step = (distance: number) => Math.ceil(((EDGE_ZONE - Math.max(0, distance)) / EDGE_ZONE) * EDGE_STEP);
  if (top < EDGE_ZONE) return -step(top);
  if (bottom < EDGE_ZONE) return step(bottom);
  return 0;
}

/** Every header cell of the range gets a blank name, left to right; every body cell becomes "". */
export function clearRange(grid: Grid, { start, end }: CellRange): Grid {
  let cleared = grid;
  for (let column = start.column; column <= end.column; column += 1) {
    if (start.row === HEADER_ROW) cleared = setColumnName(cleared, column, blankColumnName(othersThan(cleared.columns, column)));
  }
  const names = cleared.columns.slice(start.column, end.column + 1);
  return {
    columns: cleared.columns,
    rows: cleared.rows.map((row, index) => (index >= start.row && index <= end.row ? { ...row, ...Object.fromEntries(names.map((name) => [name, ""])) } : row)),
  };
}

/** The range as lines of tab-separated cells, the header row included when selected. */
export function rangeText(grid: Grid, { start, end }: CellRange): string {
  const lines: string[][] = [];
  for (let row = start.row; row <= end.row; row += 1) {
    const names = grid.columns.slice(start.column, end.column + 1);
    lines.push(row === HEADER_ROW ? names : names.map((name) => cellText(grid.rows[row]?.[name])));
  }
  return delimitedText(lines, "\t");
}

/** Pasted text as lines of cells: tab-separated when it holds a tab, else comma-separated; a last blank line dropped. */
export function pastedLines(text: string): string[][] {
  const normalized = text.replace(/\r\n/g, "\n");
  const lines = parseDelimited(normalized, normalized.includes("\t") ? "\t" : ",");
  if (lines.length > 0 && lines[lines.length - 1].every((cell) => cell === "")) lines.pop();
  return lines;
}

/**
 * The grid with the lines pasted at a cell, columns and rows added as needed, and the pasted rectangle; null when
 * there is nothing to paste. Pasted at the header, the first line names the columns and the rest fill rows from 0.
 */
export function pasteLines(grid: Grid, at: Cell, lines: readonly (readonly string[])[]): { grid: Grid; range: CellRange } | null {
  const width = Math.max(0, ...lines.map((line) => line.length));
  if (lines.length === 0 || width === 0) return null;
  let columns = [...grid.columns];
  while (columns.length < at.column + width) columns.push(uniqueColumnName(columns, ""));
  let next: Grid = { columns, rows: grid.rows };
  const body = at.row === HEADER_ROW ? lines.slice(1) : lines;
  const firstRow = at.row === HEADER_ROW ? 0 : at.row;
  if (at.row === HEADER_ROW) {
    lines[0].forEach((cell, offset) => {
      const index = at.column + offset;
      next = setColumnName(next, index, uniqueColumnName(othersThan(next.columns, index), cell));
    });
  }
  columns = next.columns;
  const rows = [...next.rows];
  while (rows.length < firstRow + body.length) rows.push({});
  body.forEach((line, offset) => {
    const cells = Object.fromEntries(Array.from({ length: width }, (_, index) => [columns[at.column + index], line[index] ?? ""]));
    rows[firstRow + offset] = { ...rows[firstRow + offset], ...cells };
  });
  return { grid: { columns, rows }, range: { start: at, end: { row: at.row + lines.length - 1, column: at.column + width - 1 } } };
}

const emptyRow = (columns: readonly string[]): DataRow => Object.fromEntries(columns.map((column) => [column, ""]));

const insertAt = <T>(list: readonly T[], index: number, item: T): T[] => [...list.slice(0, index), item, ...list.slice(index)];

export const moveRow = (grid: Grid, from: number, to: number): Grid => ({ ...grid, rows: movedList(grid.rows, from, to) });

export const addRow = (grid: Grid, at: number): Grid => ({ ...grid, rows: insertAt(grid.rows, at, emptyRow(grid.columns)) });

export const duplicateRow = (grid: Grid, index: number): Grid => ({ ...grid, rows: insertAt(grid.rows, index + 1, { ...grid.rows[index] }) });

export const deleteRow = (grid: Grid, index: number): Grid => (grid.rows.length <= 1 ? grid : { ...grid, rows: grid.rows.filter((_, position) => position !== index) });

export const moveColumn = (grid: Grid, from: number, to: number): Grid => ({ ...grid, columns: movedList(grid.columns, from, to) });

/** A new column at `at`, named by the unique rule, holding `values` (one per row) or "" in every row. */
export function addColumn(grid: Grid, at: number, values?: readonly unknown[]): Grid {
  const name = uniqueColumnName(grid.columns, "");
  return { columns: insertAt(grid.columns, at, name), rows: grid.rows.map((row, index) => ({ ...row, [name]: values ? values[index] : "" })) };
}

export const duplicateColumn = (grid: Grid, index: number): Grid =>
  addColumn(grid, index + 1, grid.rows.map((row) => valueOf(row, grid.columns[index])));

export function deleteColumn(grid: Grid, index: number): Grid {
  if (grid.columns.length <= 1) return grid;
  const name = grid.columns[index];
  return {
    columns: othersThan(grid.columns, index),
    rows: grid.rows.map((row) => Object.fromEntries(Object.entries(row).filter(([key]) => key !== name))),
  };
}
