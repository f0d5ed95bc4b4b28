import { describe, expect, it } from "vitest";
import { mapEmbedAddress } from "@/blocks/media/embedAddress";
import { ratingStarCount } from "@/blocks/inputs/inputValues";
import { answerIndexes, answerPatch, coordinate, indexesAfterDelete, indexesAfterMove, matchColumns, optionLetter, optionList, pickerChoices, positiveInteger, timerParts, timerSecondsText, twoDigits, zoomChoices } from "./formValues";
import { rangeSettings } from "./input";
import { answerAfterChange, fillAnswers } from "./question";

describe("the option lists", () => {
  it.each<[unknown, string[]]>([
    [undefined, [""]],
    [[], [""]],
    ["Red, Green ,Blue", ["Red", "Green", "Blue"]],
    [["A", 2], ["A", "2"]],
  ])("%j reads as %j", (stored, options) => {
    expect(optionList(stored)).toEqual(options);
  });

  it("badges options A to Z, then by number", () => {
    expect([0, 25, 26].map(optionLetter)).toEqual(["A", "Z", "27"]);
  });
});

describe("the correct options of a select question", () => {
  it.each<[unknown, number[]]>([
    [2, [2]],
    ["2, 0", [0, 2]],
    [[3, "1", 1], [1, 3]],
    ["", []],
    [undefined, []],
  ])("%j reads as %j", (answer, indexes) => {
    expect(answerIndexes(answer)).toEqual(indexes);
  });

  it("writes several as a list, one as its number and none as an empty text", () => {
    expect(answerPatch([2, 0])).toEqual({ answer: [0, 2], multiple: true });
    expect(answerPatch([1])).toEqual({ answer: 1, multiple: false });
    expect(answerPatch([])).toEqual({ answer: "", multiple: false });
  });

  it("follows the options when they move or go", () => {
    // Options A, B, C with A and C correct.
    expect(answerAfterChange([0, 2], { kind: "move", from: 2, to: 0 })).toEqual([0, 1]);
    expect(answerAfterChange([0, 2], { kind: "delete", index: 1 })).toEqual([0, 1]);
    expect(indexesAfterMove([0, 1, 3], 0, 2)).toEqual([0, 2, 3]);
    expect(indexesAfterDelete([0, 1, 3], 0)).toEqual([0, 2]);
  });
});

describe("the settings of the other forms", () => {
  it("splits a timer of 3725 seconds into 01:02:05 and writes the new total", () => {
    const parts = timerParts(3725);
    expect([parts.hours, parts.minutes, parts.seconds].map(twoDigits)).toEqual(["01", "02", "05"]);
    expect(timerSecondsText({ ...parts, minutes: 0 })).toBe("3605");
    expect(timerParts(-5)).toEqual({ hours: 0, minutes: 0, seconds: 0 });
    expect(timerParts("x")).toEqual({ hours: 0, minutes: 0, seconds: 0 });
    expect(pickerChoices(23, 30).slice(-2)).toEqual([23, 30]);
  });

  it.each([
    [12, 10],
    ["x", 5],
    [1, 3],
    ["7", 7],
  ])("a rating stored as %j stars shows %i", (stars, count) => {
    expect(ratingStarCount(stars)).toBe(count);
  });

  it("pads the shorter column of a match question", () => {
    expect(matchColumns(["a", "b", "c"], ["x"])).toEqual({ left: ["a", "b", "c"], right: ["x", "", ""] });
    expect(matchColumns(undefined, undefined)).toEqual({ left: [""], right: [""] });
  });

  it("reads map coordinates and offers the zoom in use", () => {
    expect(coordinate("abc")).toBe("");
    expect(coordinate("38.72")).toBe(38.72);
    expect(mapEmbedAddress("abc", "-9.1", 12)).toBeNull();
    expect(zoomChoices(undefined)).toEqual({ choices: [...Array.from({ length: 12 }, (_, index) => String(index + 1)), "15"], current: "15" });
    expect(zoomChoices(4).choices).toHaveLength(12);
  });

  it.each<[unknown, number | undefined]>([
    [9, 9],
    ["0", undefined],
    [2.6, 3],
    ["3", 3],
    ["x", undefined],
  ])("a columns setting of %j is written as %j", (columns, setting) => {
    expect(positiveInteger(columns)).toBe(setting);
  });

  it("splits the correct answers of a fill question, keeping empty pieces", () => {
    expect(fillAnswers("Paris, Rome,,")).toEqual(["Paris", "Rome", "", ""]);
  });

  it.each<[Record<string, unknown>, { minimum: number; maximum: number; value: number }]>([
    [{}, { minimum: 0, maximum: 100, value: 50 }],
    [{ minimum: "5", maximum: 20, value: 7 }, { minimum: 5, maximum: 20, value: 7 }],
    [{ minValue: 1, maxValue: 9, initialValue: 3 }, { minimum: 1, maximum: 9, value: 3 }],
    [{ minimum: 2, minValue: 1 }, { minimum: 2, maximum: 100, value: 50 }],
  ])("a slider of %j ranges over %j", (props, expected) => {
    expect(rangeSettings(props, { minimum: 0, maximum: 100, value: 50 })).toMatchObject(expected);
  });
});
