import { EMPTY_DATA_SET, type DataRow, type DataSet } from "@/documents/form/dataSet";

export const isPlainObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** Objects are copied as rows; any other item becomes {label: "Item n", value}. */
export function rowsFromList(list: readonly unknown[]): DataRow[] {
  return list.map((item, index) => (isPlainObject(item) ? { ...item } : { label: `Item ${index + 1}`, value: item }));
}

/** Every key of every row, in the order first seen. */
export function columnsOf(rows: readonly DataRow[]): string[] {
  const columns = new Set<string>();
  for (const row of rows) for (const key of Object.keys(row)) columns.add(key);
  return [...columns];
}

/** A settled data set: "ready" with rows, else "empty". */
export function dataSetOf(rows: DataRow[]): DataSet {
  return { ...EMPTY_DATA_SET, rows, columns: columnsOf(rows), status: rows.length > 0 ? "ready" : "empty" };
}

/**
 * The rows of a JSON answer: a list gives its items; an object gives its `data` list, else its `rows` list, else
 * one row per entry {label, text, value}; anything else no rows.
 */
export function rowsFromJson(value: unknown): DataRow[] {
  if (Array.isArray(value)) return rowsFromList(value);
  if (!isPlainObject(value)) return [];
  if (Array.isArray(value.data)) return rowsFromList(value.data);
  if (Array.isArray(value.rows)) return rowsFromList(value.rows);
  return Object.entries(value).map(([key, entry]) => ({ label: key, text: key, value: entry }));
}
