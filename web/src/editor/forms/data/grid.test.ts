import { describe, expect, it } from "vitest";
import {
  addColumn,
  blankColumnName,
  cellByDistance,
  clearRange,
  deleteColumn,
  deleteRow,
  duplicateColumn,
  edgeScrollStep,
  gridFromData,
  normalizeRange,
  pastedLines,
  pasteLines,
  projectedRows,
  rangeText,
  renameColumn,
  uniqueColumnName,
  type Grid,
} from "./grid";

const twoByTwo = (): Grid => ({ columns: ["label", "value"], rows: [{ label: "A", value: 1 }, { label: "B", value: 2 }] });

describe("the grid of typed rows", () => {
  it.each<[string, unknown, Grid]>([
    ["an empty list", [], { columns: ["label", "value"], rows: [{ label: "A", value: 1 }] }],
    ["no list", "rows", { columns: ["label", "value"], rows: [{ label: "A", value: 1 }] }],
    ["records with different keys", [{ a: 1 }, { b: 2, a: 3 }], { columns: ["a", "b"], rows: [{ a: 1 }, { b: 2, a: 3 }] }],
    ["plain entries and a missing one", [7, null], { columns: ["label", "value"], rows: [{ label: "Item 1", value: 7 }, { label: "Item 2", value: "" }] }],
    ["records without keys", [{}], { columns: ["label", "value"], rows: [{}] }],
  ])("reads %s", (_case, data, grid) => {
    expect(gridFromData(data)).toEqual(grid);
  });

  it("writes every row with exactly the grid's columns, in order, a missing value as an empty text", () => {
    expect(projectedRows({ columns: ["b", "a"], rows: [{ a: 1, z: 9 }, { b: null }] })).toEqual([
      { b: "", a: 1 },
      { b: null, a: "" },
    ]);
  });

  it.each<[string[], string, string]>([
    [["a", "b"], "", "column3"],
    [["a", "b"], "  total ", "total"],
    [["a", "b"], "a", "column3"],
    [["a", "column3"], "a", "column4"],
    [["column2"], "", "column3"],
  ])("among %j the wish %j names %j", (others, wish, name) => {
    expect(uniqueColumnName(others, wish)).toBe(name);
  });

  it("renames a header to a free name and moves the values with it; taken names get a column number", () => {
    const grid: Grid = { columns: ["a", "b", "c"], rows: [{ a: 1, b: 2, c: 3 }] };
    expect(renameColumn(grid, 0, "b")).toEqual({ columns: ["column3", "b", "c"], rows: [{ b: 2, c: 3, column3: 1 }] });
    expect(renameColumn(grid, 1, " total ")).toEqual({ columns: ["a", "total", "c"], rows: [{ a: 1, c: 3, total: 2 }] });
    expect(renameColumn(grid, 0, "   ")).toBe(grid);
    expect(renameColumn(grid, 0, "a")).toBe(grid);
  });

  it.each<[string[], string]>([
    [["a"], ""],
    [["a", ""], " "],
    [["", " ", "b"], "  "],
  ])("a cleared header among %j is named %j", (others, name) => {
    expect(blankColumnName(others)).toBe(name);
  });

  it("clears the headers of a range to blank names in turn and its body cells to empty texts", () => {
    const grid: Grid = { columns: ["a", "b", "c"], rows: [{ a: 1, b: 2, c: 3 }, { a: 4, b: 5, c: 6 }] };
    expect(clearRange(grid, { start: { row: -1, column: 0 }, end: { row: 0, column: 1 } })).toEqual({
      columns: ["", " ", "c"],
      rows: [
        { "": "", " ": "", c: 3 },
        { "": 4, " ": 5, c: 6 },
      ],
    });
  });
});

describe("selecting cells", () => {
  it("normalises a range so that it starts at its top left cell", () => {
    expect(normalizeRange({ row: 2, column: 0 }, { row: -1, column: 3 })).toEqual({ start: { row: -1, column: 0 }, end: { row: 2, column: 3 } });
  });

  it.each<[number, number, { row: number; column: number }]>([
    [140, 50, { row: 2, column: 1 }],
    [-500, -500, { row: -1, column: 0 }],
    [1000, 1000, { row: 2, column: 1 }],
    [60, 20, { row: 1, column: 0 }],
  ])("a drag of %i, %i px from row 1 column 0 reaches %j", (dx, dy, cell) => {
    const grid: Grid = { columns: ["a", "b"], rows: [{}, {}, {}] };
    expect(cellByDistance(grid, { row: 1, column: 0 }, dx, dy)).toEqual(cell);
  });

  it.each<[number, number]>([
    [0, -18],
    [36, -9],
    [71, -1],
    [400, 0],
    [729, 1],
    [800, 18],
  ])("a drag at y %i of an 800 px window scrolls the page by %i px a tick", (y, step) => {
    expect(edgeScrollStep(y, 800)).toBe(step);
  });
});

describe("copying and pasting", () => {
  it("copies a range with its header as tab-separated lines, quoting what would break them", () => {
    const grid: Grid = { columns: ["name", "note"], rows: [{ name: 'say "hi"', note: true }, { name: { x: 1 }, note: 2.5 }, { name: "a\tb" }] };
    expect(rangeText(grid, { start: { row: -1, column: 0 }, end: { row: 2, column: 1 } })).toBe('name\tnote\n"say ""hi"""\ttrue\n"{""x"":1}"\t2.5\n"a\tb"\t');
  });

  it.each<[string, string, string[][]]>([
    ["tab-separated lines", "a\tb\nc\td\n", [["a", "b"], ["c", "d"]]],
    ["CR LF lines", "a\tb\r\nc\td", [["a", "b"], ["c", "d"]]],
    ["comma-separated text with a quoted comma and line break", 'x,"1,\n2"', [["x", "1,\n2"]]],
    ["a last line of empty cells", "a\tb\n\t\n", [["a", "b"]]],
    ["one word", "hello", [["hello"]]],
    ["nothing", "", []],
  ])("reads %s", (_case, text, lines) => {
    expect(pastedLines(text)).toEqual(lines);
  });

  it("pasted at the last column of a two-column grid, three cells a line add two uniquely named columns", () => {
    const pasted = pasteLines(twoByTwo(), { row: 1, column: 1 }, pastedLines("x\ty\tz\nu\tv\tw"));
    expect(pasted?.grid.columns).toEqual(["label", "value", "column3", "column4"]);
    expect(projectedRows(pasted!.grid)).toEqual([
      { label: "A", value: 1, column3: "", column4: "" },
      { label: "B", value: "x", column3: "y", column4: "z" },
      { label: "", value: "u", column3: "v", column4: "w" },
    ]);
    expect(pasted?.range).toEqual({ start: { row: 1, column: 1 }, end: { row: 2, column: 3 } });
  });

  it("pasted into the header, the first line renames the columns and the rest fill the rows from the first", () => {
    const pasted = pasteLines(twoByTwo(), { row: -1, column: 0 }, pastedLines("city\tvisits\nLisbon\t3"));
    expect(projectedRows(pasted!.grid)).toEqual([
      { city: "Lisbon", visits: "3" },
      { city: "B", visits: 2 },
    ]);
    expect(pasted?.range).toEqual({ start: { row: -1, column: 0 }, end: { row: 0, column: 1 } });
  });

  it("fills the missing cells of a short line with empty texts, and pastes nothing from no cells", () => {
    const pasted = pasteLines(twoByTwo(), { row: 0, column: 0 }, [["a", "b"], ["c"]]);
    expect(projectedRows(pasted!.grid)).toEqual([
      { label: "a", value: "b" },
      { label: "c", value: "" },
    ]);
    expect(pasteLines(twoByTwo(), { row: 0, column: 0 }, [])).toBeNull();
    expect(pasteLines(twoByTwo(), { row: 0, column: 0 }, [[]])).toBeNull();
  });
});

describe("row and column actions", () => {
  it("keeps the last row and the last column", () => {
    const grid: Grid = { columns: ["a"], rows: [{ a: 1 }] };
    expect(deleteRow(grid, 0)).toBe(grid);
    expect(deleteColumn(grid, 0)).toBe(grid);
  });

  it("adds and duplicates columns under the next free name and removes a column's values with it", () => {
    expect(addColumn(twoByTwo(), 0).columns).toEqual(["column3", "label", "value"]);
    const duplicated = duplicateColumn(twoByTwo(), 0);
    expect(projectedRows(duplicated)).toEqual([
      { label: "A", column3: "A", value: 1 },
      { label: "B", column3: "B", value: 2 },
    ]);
    expect(deleteColumn(twoByTwo(), 0)).toEqual({ columns: ["value"], rows: [{ value: 1 }, { value: 2 }] });
  });
});
