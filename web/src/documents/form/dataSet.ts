// A data set registered by a `Data` block under its name, read by charts and results.

export type DataSetStatus = "ready" | "empty" | "loading" | "error" | "missing";

export type DataRow = Record<string, unknown>;

export interface DataSet {
  rows: DataRow[];
  columns: string[];
  status: DataSetStatus;
  error: string | null;
  hidden: boolean;
}

export const EMPTY_DATA_SET: DataSet = Object.freeze({ rows: [], columns: [], status: "empty", error: null, hidden: false }) as DataSet;

function rowsEqual(a: DataRow, b: DataRow): boolean {
  const keys = Object.keys(a);
  if (keys.length !== Object.keys(b).length) return false;
  return keys.every((key) => Object.hasOwn(b, key) && Object.is(a[key], b[key]));
}

/** Same status, error, hidden flag, columns and rows (own keys with identical values). */
export function dataSetsEqual(a: DataSet, b: DataSet): boolean {
  return (
    a.status === b.status &&
    a.error === b.error &&
    a.hidden === b.hidden &&
    a.columns.length === b.columns.length &&
    a.columns.every((column, index) => column === b.columns[index]) &&
    a.rows.length === b.rows.length &&
    a.rows.every((row, index) => rowsEqual(row, b.rows[index]))
  );
}
