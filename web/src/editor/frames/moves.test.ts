import { describe, expect, it } from "vitest";
import { dragStepDistance, dropIndex, dropLine, moveBySteps, moveToIndex } from "./moves";

const items = ["a", "b", "c", "d"];

describe("moving an item among its siblings", () => {
  it.each([
    [0, 3, ["b", "c", "d", "a"]],
    [0, 1, ["b", "a", "c", "d"]],
    [3, 0, ["d", "a", "b", "c"]],
    [1, 2, ["a", "c", "b", "d"]],
    [2, 2, null],
    [1, 4, null],
    [1, -1, null],
    [1, 1.5, null],
  ])("from %i to index %s", (from, index, expected) => {
    expect(moveToIndex(items, from, index)).toEqual(expected);
  });

  it.each([
    [1, -1, ["b", "a", "c", "d"]],
    [1, 2, ["a", "c", "d", "b"]],
    [1, 9, ["a", "c", "d", "b"]],
    [0, -1, null],
  ])("from %i by %i steps", (from, steps, expected) => {
    expect(moveBySteps(items, from, steps)).toEqual(expected);
  });

  it.each([
    [undefined, 48],
    [0, 48],
    [20, 32],
    [100, 60],
    [400, 96],
  ])("a frame %s high steps every %i pixels", (height, distance) => {
    expect(dragStepDistance(height)).toBe(distance);
  });

  it.each([
    [0, 0],
    [10, 1],
    [30, 2],
    [31, 2],
    [1000, 3],
  ])("a pointer at %i drops at %i among centres 10, 30, 50", (pointer, index) => {
    expect(dropIndex([10, 30, 50], pointer)).toBe(index);
  });

  const rows = [
    { top: 0, bottom: 20, left: 10, right: 100 },
    { top: 20, bottom: 40, left: 28, right: 100 },
  ];
  it.each([
    { index: 0, line: { top: -1, bottom: 1, left: 10, right: 100 } },
    { index: 1, line: { top: 19, bottom: 21, left: 10, right: 100 } },
    { index: 2, line: { top: 39, bottom: 41, left: 10, right: 100 } },
  ])("the drop line for index $index runs across every row at its edge", ({ index, line }) => {
    expect(dropLine(rows, index, "y")).toEqual(line);
  });

  it("across columns the line stands upright", () => {
    expect(dropLine([{ top: 0, bottom: 50, left: 0, right: 30 }], 1, "x")).toEqual({ left: 29, right: 31, top: 0, bottom: 50 });
  });
});
