import type { DataRow } from "@/documents/form/dataSet";

// The `Data` block's table: rows kept by the filter text, ten to a page.

const ROWS_PER_PAGE = 10;

/** A cell as text: empty for null, texts as they are, numbers and booleans written out, anything else as JSON. */
export function cellText(value: unknown): string {
  if (value === null || value === undefined) return "";
  if (typeof value === "string") return value;
  if (typeof value === "number" || typeof value === "boolean") return String(value);
  return JSON.stringify(value) ?? "";
}

/** Rows where any column's text contains the trimmed filter text, case aside. */
export function filterRows(rows: readonly DataRow[], columns: readonly string[], filter: string): DataRow[] {
  const wanted = filter.trim().toLowerCase();
  if (wanted === "") return [...rows];
  return rows.filter((row) => columns.some((column) => cellText(row[column]).toLowerCase().includes(wanted)));
}

export const pageCount = (rowCount: number): number => Math.max(1, Math.ceil(rowCount / ROWS_PER_PAGE));

/** The page kept within 1 and the page count. */
export const clampPage = (page: number, rowCount: number): number => Math.min(Math.max(1, page), pageCount(rowCount));

export function pageRows<T>(rows: readonly T[], page: number): T[] {
  const start = (clampPage(page, rows.length) - 1) * ROWS_PER_PAGE;
  return rows.slice(start, start + ROWS_PER_PAGE);
}
