import { toNumber } from "./numbers";
import { isPlainObject } from "./rows";

// Data set rows as charts draw them: one label and one number per row.

export type ChartType = "bar" | "line" | "area" | "pie";

export type ChartRow = { label: string; value: number } | { text: string; value: number };

export const CHART_COLOR_SCALE = ["#2563eb", "#059669", "#ea580c", "#dc2626", "#7c3aed"] as const;

const LABEL_KEYS = ["label", "text", "title", "name", "category", "group"];
const VALUE_KEYS = ["value", "count", "amount", "total", "sum"];

const isBlank = (value: unknown) => value === null || value === undefined || (typeof value === "string" && value.trim() === "");

/** "unit_price" → "Unit price", "totalSales" → "Total Sales". */
export function readableFieldName(name: string): string {
  const spaced = name.replace(/_/g, " ").replace(/([\p{Ll}\p{N}])(\p{Lu})/gu, "$1 $2");
  return spaced.charAt(0).toUpperCase() + spaced.slice(1);
}

function rowLabel(row: Record<string, unknown>, position: number): string {
  const named = LABEL_KEYS.find((key) => !isBlank(row[key]));
  if (named) return String(row[named]);
  const entries = Object.entries(row);
  const text = entries.find(([key, value]) => key !== "id" && !isBlank(value) && toNumber(value) === null);
  if (text) return String(text[1]);
  const numeric = entries.find(([, value]) => toNumber(value) !== null);
  return (numeric && readableFieldName(numeric[0]).trim()) || `Item ${position}`;
}

function rowValue(row: Record<string, unknown>): number | null {
  for (const key of VALUE_KEYS) {
    const value = toNumber(row[key]);
    if (value !== null) return value;
  }
  for (const value of Object.values(row)) {
    const number = toNumber(value);
    if (number !== null) return number;
  }
  return null;
}

/** One {label, value} per row that has a number ({text, value} for pies); rows without a number are dropped. */
export function normalizeChartRows(rows: unknown, chartType: ChartType): ChartRow[] {
  if (!Array.isArray(rows)) return [];
  const normalized: ChartRow[] = [];
  rows.forEach((row, index) => {
    if (!isPlainObject(row)) return;
    const value = rowValue(row);
    if (value === null) return;
    const label = rowLabel(row, index + 1);
    normalized.push(chartType === "pie" ? { text: label, value } : { label, value });
  });
  return normalized;
}

export const chartRowLabel = (row: ChartRow): string => ("text" in row ? row.text : row.label);
