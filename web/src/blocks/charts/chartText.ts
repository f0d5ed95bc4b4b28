import { chartRowLabel, type ChartRow } from "@/blocks/data/chartRows";
import type { DataSet } from "@/documents/form/dataSet";
import { __ } from "@/i18n/localisation";

// The texts a chart shows: its status instead of a chart, its ticks and its legend rows.

export interface ChartMessage {
  text: string;
  error: boolean;
}

/** What to show instead of the chart, or null when there are rows to draw. */
export function chartStatusMessage(dataSet: Pick<DataSet, "status" | "error">, rows: readonly ChartRow[]): ChartMessage | null {
  switch (dataSet.status) {
    case "missing":
      return { text: __("Select a Data component to power this chart"), error: false };
    case "loading":
      return { text: __("Loading chart data..."), error: false };
    case "error":
      return { text: dataSet.error || __("Unable to load chart data"), error: true };
  }
  return rows.length === 0 ? { text: __("No chart data available"), error: false } : null;
}

const withoutTrailingZeros = (text: string) => (text.includes(".") && !text.includes("e") ? text.replace(/\.?0+$/, "") : text);

/** Whole numbers as they are; two decimals from 1 up, two significant digits below; non-numbers as text. */
export function formatValueTick(value: unknown): string {
  if (typeof value !== "number" || !Number.isFinite(value)) return String(value);
  if (Number.isInteger(value)) return String(value);
  return withoutTrailingZeros(Math.abs(value) >= 1 ? value.toFixed(2) : value.toPrecision(2));
}

export const formatCategoryTick = (label: unknown): string => String(label ?? "").slice(0, 8);

const UNKNOWN_WINDOW_WIDTH = 360;

/** The window width less 48, kept between 280 and 520 (420 for pies). */
export function chartWidth(windowWidth: number | null | undefined, pie: boolean): number {
  const width = (windowWidth ?? UNKNOWN_WINDOW_WIDTH) - 48;
  return Math.min(Math.max(width, 280), pie ? 420 : 520);
}

export const legendLabel = (row: ChartRow, index: number): string => chartRowLabel(row) || `Item ${index + 1}`;

/** "Label:12.5% (5)" per slice, each share of the total (counted as at least 1). */
export function pieLegendTexts(rows: readonly ChartRow[]): string[] {
  const total = Math.max(
    rows.reduce((sum, row) => sum + row.value, 0),
    1,
  );
  return rows.map((row, index) => `${legendLabel(row, index)}:${((row.value / total) * 100).toFixed(1)}% (${row.value})`);
}

export const tooltipText = (row: ChartRow, index: number): string => `${legendLabel(row, index)}: ${row.value}`;
