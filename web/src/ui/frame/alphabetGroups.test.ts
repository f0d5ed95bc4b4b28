import { describe, expect, it } from "vitest";
import { groupByLetter, sectionAtStripHeight } from "./alphabetGroups";

const people = [{ name: "bea", letter: "b" }, { name: "Al", letter: "a" }, { name: "nobody" }, { name: "Ann", letter: "A" }, { name: "#1", letter: "#" }];

describe("alphabet list groups", () => {
  it("groups by a property path in capitals, drops items without a letter and sorts the letters", () => {
    expect(groupByLetter(people, "letter")).toEqual([
      { letter: "#", items: [{ name: "#1", letter: "#" }] },
      { letter: "A", items: [{ name: "Al", letter: "a" }, { name: "Ann", letter: "A" }] },
      { letter: "B", items: [{ name: "bea", letter: "b" }] },
    ]);
  });

  it("groups by a function", () => {
    expect(groupByLetter(["kiwi", "apple", "key"], (word) => word[0]).map((section) => section.letter)).toEqual(["A", "K"]);
  });

  it.each([
    [0, 3, 0],
    [1, 3, 0],
    [15, 3, 0],
    [16, 3, 1],
    [31, 3, 2],
    [400, 3, 2],
    [10, 0, -1],
  ])("a press at %d with %d letters goes to section %d", (y, count, section) => {
    expect(sectionAtStripHeight(y, count)).toBe(section);
  });
});
