import { describe, expect, it } from "vitest";
import { normalizeChartRows, readableFieldName } from "./chartRows";
import { toNumber } from "./numbers";

describe("chart rows", () => {
  it.each<[unknown, number | null]>([
    [3, 3],
    [-2.5, -2.5],
    [Number.NaN, null],
    [Number.POSITIVE_INFINITY, null],
    ["1,200", 1200],
    ["  -3.5e2 ", -350],
    [".5", 0.5],
    ["+7", 7],
    ["12abc", null],
    ["1.", null],
    ["", null],
    [true, null],
    [null, null],
  ])("%j as a number is %j", (value, expected) => {
    expect(toNumber(value)).toBe(expected);
  });

  it.each<[string, unknown[], "bar" | "pie", unknown[]]>([
    ["a name and a separated score", [{ name: "A", score: "1,200" }], "bar", [{ label: "A", value: 1200 }]],
    ["the label under text for pies", [{ name: "A", score: 2 }], "pie", [{ text: "A", value: 2 }]],
    ["label before name, value before total", [{ name: "n", label: "L", total: 9, value: "4" }], "bar", [{ label: "L", value: 4 }]],
    ["a blank label falls through", [{ label: " ", category: "Fruit", count: 2 }], "bar", [{ label: "Fruit", value: 2 }]],
    ["the first text field other than id", [{ id: "r1", city: "Porto", visits: 12 }], "bar", [{ label: "Porto", value: 12 }]],
    ["a numeric id is not a label", [{ id: 7, unit_price: 3 }], "bar", [{ label: "Id", value: 7 }]],
    ["the readable name of the first number", [{ totalSales: "5" }], "bar", [{ label: "Total Sales", value: 5 }]],
    ["a row with no number is dropped", [{ name: "A" }, { name: "B", value: 1 }], "bar", [{ label: "B", value: 1 }]],
    ["positions count dropped rows", [{ x: "a" }, {}, { value: 4 }], "bar", [{ label: "Value", value: 4 }]],
    ["items that are not objects are dropped", [5, null, { value: 1 }], "bar", [{ label: "Value", value: 1 }]],
  ])("%s", (_case, rows, type, expected) => {
    expect(normalizeChartRows(rows, type)).toEqual(expected);
  });

  it("gives no rows for anything but a list", () => {
    expect(normalizeChartRows({ value: 1 }, "bar")).toEqual([]);
    expect(normalizeChartRows(undefined, "pie")).toEqual([]);
  });

  it.each([
    ["unit_price", "Unit price"],
    ["totalSales", "Total Sales"],
    ["q1Score", "Q1 Score"],
    ["_", " "],
  ])("%s reads as %j", (name, readable) => {
    expect(readableFieldName(name)).toBe(readable);
  });
});
