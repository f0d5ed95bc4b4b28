import { describe, expect, it } from "vitest";
import { revealDistance } from "./listScroll";

const edges = (top: number, bottom: number) => ({ top, bottom });

describe("scrolling to an ended answer", () => {
  it.each([
    ["an answer whose end is below the list comes into sight", edges(100, 150), edges(160, 740), 40],
    ["an answer already in sight stays", edges(100, 150), edges(160, 600), 0],
    ["a long answer stops at its question reaching the top", edges(130, 180), edges(190, 2000), 130],
    ["a question already at the top stays there", edges(0, 50), edges(60, 2000), 0],
  ])("%s", (_name, question, answer, expected) => {
    expect(revealDistance(edges(0, 700), question, answer)).toBe(expected);
  });
});
