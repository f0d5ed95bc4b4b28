// The `source` record a Data component's form edits: which kind of source it is and the fields of that kind.
import { delimitedText, parseCsv } from "@/blocks/data/csv";
import { isPlainObject } from "@/blocks/data/rows";
import { cellText } from "@/blocks/data/tableRows";
import { gridFromData, projectedRows } from "./grid";

const SOURCE_TYPES = ["data", "csv", "url", "submissions"] as const;
export type SourceType = (typeof SOURCE_TYPES)[number];

export type SourceRecord = Record<string, unknown>;

/** The record a component holds; a bare list is typed rows. */
export function sourceRecord(source: unknown): SourceRecord {
  if (Array.isArray(source)) return { type: "data", data: source };
  return isPlainObject(source) ? source : {};
}

/** A missing or unknown type reads as typed rows. */
export const sourceType = (record: SourceRecord): SourceType =>
  (SOURCE_TYPES as readonly unknown[]).includes(record.type) ? (record.type as SourceType) : "data";

const text = (value: unknown): string | undefined => (typeof value === "string" ? value : undefined);

/** The typed rows: the record's list, else the component's own `data` list (as the block reads an untyped source). */
export function typedRows(record: SourceRecord, data: unknown): unknown[] | undefined {
  if (Array.isArray(record.data)) return record.data;
  return record.type === undefined && Array.isArray(data) ? data : undefined;
}

/** The grid's rows as a CSV text with a header line. */
function rowsAsCsv(rows: unknown[] | undefined): string {
  const grid = gridFromData(rows);
  const lines = projectedRows(grid).map((row) => grid.columns.map((column) => cellText(row[column])));
  return delimitedText([grid.columns, ...lines], ",");
}

/**
 * The source rebuilt for another type: the other fields stay, the new type's fields keep their current values or
 * take its defaults. Typed rows come from the current list, else from the CSV text, else one row A, 1; a CSV text
 * from the current one, else the typed rows; a submissions source reads the document's submissions by default.
 */
export function switchedSource(record: SourceRecord, data: unknown, type: SourceType): SourceRecord {
  switch (type) {
    case "data": {
      const csvRows = parseCsv(text(record.csv) ?? "");
      return { ...record, type, data: typedRows(record, data) ?? (csvRows.length > 0 ? csvRows : [{ label: "A", value: 1 }]) };
    }
    case "csv":
      return { ...record, type, csv: text(record.csv) ?? rowsAsCsv(typedRows(record, data)) };
    case "url":
      return { ...record, type, url: text(record.url) ?? "", format: text(record.format) ?? "json" };
    case "submissions":
      return {
        ...record,
        type,
        componentId: text(record.componentId) ?? "",
        groupKey: text(record.groupKey) ?? "",
        valueKey: text(record.valueKey) ?? "",
        scope: text(record.scope) ?? "doc",
      };
  }
}
