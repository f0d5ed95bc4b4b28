import { describe, expect, it } from "vitest";
import { hexToHsva, hsvaToHex } from "./colorValue";
import { dateKindOf, pickMonth, pickerStart, platformInputValue, shownDate, storedFromPlatformInput, yearOptions } from "./dateFields";
import {
  checklistItems,
  counterStep,
  filledStars,
  isChecked,
  numberRange,
  ratingStarCount,
  sliderPosition,
  textAreaRows,
  toggleChecklistItem,
  typedNumber,
} from "./inputValues";
import { shownMaskedText } from "./maskDisplay";
import { drawnSignature, strokePath, typedSignature } from "./signature";

describe("stored values shown under a mask", () => {
  it.each([
    ["999-999", "abc", ""],
    ["999-999", "123-456", "123-456"],
    ["999-999", "1", "1"],
    ["(999) 999", "(12) 3", "(12) 3"],
    ["(999) 999", "12", "12"],
    ["(999) 999", "(ab", ""],
    ["AA-99", "9x", ""],
    ["$", " $ ", ""],
    ["$", "$12", "$12"],
    [undefined, "anything", "anything"],
  ])("mask %j shows %j as %j", (mask, value, shown) => {
    expect(shownMaskedText(value, mask)).toBe(shown);
  });
});

describe("number, counter and rating limits", () => {
  const range = numberRange(1, undefined, { minimum: 0, maximum: Infinity });
  it.each([
    ["0", 1],
    ["5", 5],
    ["-3", 1],
    ["", ""],
    ["  ", ""],
    ["1e3", 1000],
    ["2,5", undefined],
    ["abc", undefined],
  ])("typing %j into a number field with minimum 1 stores %j", (typed, stored) => {
    expect(typedNumber(typed, range)).toBe(stored);
  });

  it("keeps a number within an upper bound written as a text", () => {
    expect(typedNumber("99", numberRange("0", "10", { minimum: 0, maximum: Infinity }))).toBe(10);
  });

  it.each([
    [7, 1, 8],
    [8, 1, 8],
    ["8", 1, 8],
    [0, -1, 0],
    [3, -1, 2],
    [undefined, 1, 1],
    [12, -1, 7],
  ])("a counter at %j pressed %j (range 0…8) goes to %j", (value, delta, next) => {
    expect(counterStep(value, delta as 1 | -1, numberRange(0, "8", { minimum: 0, maximum: 10 }))).toBe(next);
  });

  it.each([
    [undefined, 5],
    [20, 10],
    [2, 3],
    ["4", 4],
    [6.6, 7],
  ])("a rating of %j stars shows %j", (stars, shown) => {
    expect(ratingStarCount(stars)).toBe(shown);
  });

  it.each([
    [7, 5, 5],
    [3, 5, 3],
    [null, 5, 0],
    ["2", 5, 2],
  ])("a stored rating %j with %j stars fills %j", (value, stars, filled) => {
    expect(filledStars(value, stars)).toBe(filled);
  });

  it.each([
    ["30", 50, [0, 100], 30],
    ["abc", 50, [0, 100], 50],
    [undefined, "x", [10, 100], 10],
    [undefined, 50, [10, 40], 40],
    [-5, 50, [0, 100], 0],
    ["120", 50, [0, 100], 100],
  ])("a slider valued %j (initial %j, range %j) stands at %j", (value, initial, [minimum, maximum], position) => {
    expect(sliderPosition(value, initial, { minimum, maximum })).toBe(position);
  });

  it.each([
    [undefined, 4],
    [6, 6],
    ["2", 2],
    [2.6, 3],
    [0, 4],
    ["many", 4],
  ])("a text area with rows %j shows %j lines", (rows, lines) => {
    expect(textAreaRows(rows)).toBe(lines);
  });
});

describe("checkbox and checklist values", () => {
  it.each([
    [true, true],
    ["true", true],
    ["false", false],
    [false, false],
    [1, false],
    [null, false],
  ])("a checkbox valued %j is checked: %j", (value, checked) => {
    expect(isChecked(value)).toBe(checked);
  });

  it.each([
    [["a", "b"], "c", true, ["a", "b", "c"]],
    [["a", "b"], "a", false, ["b"]],
    ["a", "b", true, ["a", "b"]],
    [["a", 3, null, "b"], "b", false, ["a"]],
    [null, "a", true, ["a"]],
    [["a"], "a", true, ["a"]],
  ])("ticking on %j the option %j (%j) stores %j", (value, option, ticked, stored) => {
    expect(toggleChecklistItem(value, option, ticked as boolean)).toEqual(stored);
  });

  it("reads a single stored text as a one-item list", () => {
    expect(checklistItems("only")).toEqual(["only"]);
  });
});

describe("the date family", () => {
  const now = new Date(2026, 2, 9, 14, 5);

  it.each([
    [undefined, { month: "03" }, "2026-03"],
    ["2019-11", { month: "03" }, "2019-03"],
    ["2019-11", { year: "2001" }, "2001-11"],
    [undefined, { year: "1999" }, "1999-03"],
    ["junk", { month: "12" }, "2026-12"],
  ])("month picking from %j with %j stores %j", (stored, choice, result) => {
    expect(pickMonth(stored, choice, now)).toBe(result);
  });

  it.each([
    ["2026-05-01T08:30", "datetime", "2026-05-01 08:30"],
    ["2026-05-01 08:30", "datetime", "2026-05-01 08:30"],
    ["2026-05-01T08:30", "date", "2026-05-01T08:30"],
    [7, "date", ""],
  ])("%j of type %s is shown as %j", (value, kind, shown) => {
    expect(shownDate(value, dateKindOf(kind))).toBe(shown);
  });

  it.each([
    ["2024-02-29", "date", "2024-02-29"],
    ["29/02/2024", "date", "2026-03-09"],
    ["07:45", "time", "07:45"],
    ["7:45", "time", "14:05"],
    ["2024-02-29 07:45:10", "datetime", "2024-02-29T07:45"],
    ["2024-02-29T07:45", "datetime", "2024-02-29T07:45"],
    ["", "datetime", "2026-03-09T14:05"],
  ])("a picker for %j (%s) starts at %j", (value, kind, start) => {
    expect(platformInputValue(value, dateKindOf(kind), now)).toBe(start);
  });

  it("puts a stored time on today", () => {
    const start = pickerStart("07:45", "time", now);
    expect([start.getFullYear(), start.getMonth(), start.getDate(), start.getHours(), start.getMinutes()]).toEqual([2026, 2, 9, 7, 45]);
  });

  it.each([
    ["2024-02-29", "date", "2024-02-29"],
    ["07:45:30", "time", "07:45"],
    ["2024-02-29T07:45", "datetime", "2024-02-29T07:45"],
    ["", "date", null],
  ])("the platform input's %j stores %j as %j", (text, kind, stored) => {
    expect(storedFromPlatformInput(text, dateKindOf(kind))).toBe(stored);
  });

  it("treats an unknown type as date", () => {
    expect(dateKindOf("week")).toBe("date");
  });

  it("offers years from 50 ahead to 125 back, stretched to a stored year", () => {
    const years = yearOptions(2026, undefined);
    expect([years[0], years.at(-1), years.length]).toEqual([2076, 1901, 176]);
    expect(yearOptions(2026, "1850").at(-1)).toBe(1850);
    expect(yearOptions(2026, "2100")[0]).toBe(2100);
  });
});

describe("signatures and colours", () => {
  it("records a stroke as a move then lines", () => {
    expect(strokePath([{ x: 1, y: 2 }, { x: 3.456, y: 4 }, { x: 5, y: 6 }])).toBe("M1 2 L3.46 4 L5 6");
  });

  it.each([
    [[], null],
    [["M1 2"], { paths: ["M1 2"], text: null, mode: "draw" }],
  ])("drawn strokes %j store %j", (paths, stored) => {
    expect(drawnSignature(paths)).toEqual(stored);
  });

  it.each([
    ["  ", null],
    ["", null],
    ["Ada Lovelace", { paths: null, text: "Ada Lovelace", mode: "text" }],
  ])("a typed signature %j stores %j", (text, stored) => {
    expect(typedSignature(text)).toEqual(stored);
  });

  it.each(["#000000", "#ffffff", "#ff8000", "#12345680", "#3a7bd5"])("keeps %s through the picker", (hex) => {
    expect(hsvaToHex(hexToHsva(hex)!)).toBe(hex);
  });

  it("refuses text that is not a colour", () => {
    expect(hexToHsva("red")).toBeNull();
  });
});
