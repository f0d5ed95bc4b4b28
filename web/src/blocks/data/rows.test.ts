import { describe, expect, it } from "vitest";
import { columnsOf, rowsFromJson, rowsFromList } from "./rows";

describe("rows of a data set", () => {
  it.each<[string, unknown, unknown[]]>([
    ["a list of objects", [{ a: 1 }, { b: 2 }], [{ a: 1 }, { b: 2 }]],
    ["a list of plain values", [5, "x", null, [1]], [{ label: "Item 1", value: 5 }, { label: "Item 2", value: "x" }, { label: "Item 3", value: null }, { label: "Item 4", value: [1] }]],
    ["an object with a data list", { data: [{ a: 1 }], rows: [{ b: 2 }] }, [{ a: 1 }]],
    ["an object with a rows list", { rows: [{ b: 2 }], data: "not a list" }, [{ b: 2 }]],
    [
      "an object of prices by product",
      { tea: 2.5, cake: { small: 3 } },
      [
        { label: "tea", text: "tea", value: 2.5 },
        { label: "cake", text: "cake", value: { small: 3 } },
      ],
    ],
    ["a number", 42, []],
    ["a text", "rows", []],
    ["null", null, []],
  ])("JSON answer: %s", (_case, json, rows) => {
    expect(rowsFromJson(json)).toEqual(rows);
  });

  it("copies object items so a data set never shares the author's objects", () => {
    const item = { a: 1 };
    const [row] = rowsFromList([item]);
    expect(row).toEqual(item);
    expect(row).not.toBe(item);
  });

  it("names every column of every row once, in the order first seen", () => {
    expect(columnsOf([{ b: 1, a: 2 }, { c: 3, a: 4 }, {}])).toEqual(["b", "a", "c"]);
  });
});
