import { describe, expect, it } from "vitest";
import { dragStepDistance, dropIndex, moveBySteps, moveToIndex } from "./moves";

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
});
