import { describe, expect, it } from "vitest";
import type { DataSetStatus } from "@/documents/form/dataSet";
import { chartStatusMessage, chartWidth, formatCategoryTick, formatValueTick, pieLegendTexts } from "./chartText";

describe("chart texts", () => {
  const row = { label: "A", value: 1 };
  it.each<[DataSetStatus, string | null, number, { text: string; error: boolean } | null]>([
    ["missing", null, 0, { text: "Select a Data component to power this chart", error: false }],
    ["loading", null, 0, { text: "Loading chart data...", error: false }],
    ["error", "Request failed with status 404", 0, { text: "Request failed with status 404", error: true }],
    ["error", null, 0, { text: "Unable to load chart data", error: true }],
    ["empty", null, 0, { text: "No chart data available", error: false }],
    ["ready", null, 0, { text: "No chart data available", error: false }],
    ["ready", null, 1, null],
  ])("status %s (error %j) with %i rows shows %j", (status, error, rows, expected) => {
    expect(chartStatusMessage({ status, error }, Array(rows).fill(row))).toEqual(expected);
  });

  it.each<[unknown, string]>([
    [3, "3"],
    [-40, "-40"],
    [12.5, "12.5"],
    [1.239, "1.24"],
    [-2.005, "-2"],
    [100.1, "100.1"],
    [0.5, "0.5"],
    [0.000123, "0.00012"],
    [-0.0456, "-0.046"],
    [0.1, "0.1"],
    ["Jan", "Jan"],
  ])("value tick %j reads %s", (value, text) => {
    expect(formatValueTick(value)).toBe(text);
  });

  it.each([
    ["September", "Septembe"],
    ["Q1", "Q1"],
    [2026, "2026"],
  ])("category tick %j reads %s", (label, text) => {
    expect(formatCategoryTick(label)).toBe(text);
  });

  it.each<[number | null, boolean, number]>([
    [null, false, 312],
    [null, true, 312],
    [200, false, 280],
    [1280, false, 520],
    [1280, true, 420],
    [500, false, 452],
  ])("a window %j wide gives a %s chart %i", (windowWidth, pie, width) => {
    expect(chartWidth(windowWidth, pie)).toBe(width);
  });

  it("writes each slice's share of the total, and zero shares for a pie of zeros", () => {
    expect(pieLegendTexts([{ text: "Tea", value: 1 }, { text: "Cake", value: 3 }])).toEqual(["Tea:25.0% (1)", "Cake:75.0% (3)"]);
    expect(pieLegendTexts([{ text: "A", value: 0 }, { text: "", value: 0 }])).toEqual(["A:0.0% (0)", "Item 2:0.0% (0)"]);
    expect(pieLegendTexts([{ text: "Half", value: 0.5 }])).toEqual(["Half:50.0% (0.5)"]);
  });
});
