import { describe, expect, it } from "vitest";
import { checkBlanks, checkMultipleChoice, checkSingleChoice, checkTypedAnswer, hasAnswer, normalizeAnswer, optionBadge, questionFormValue } from "./answerChecks";
import { fillPieces, isIntegerAnswer } from "./fillPieces";

const options = ["2/4", "1/3", "3/5", "1/3"];

describe("single choice", () => {
  it.each([
    ["the position of the right option", 1, 1, "CORRECT"],
    ["the text of the right option", "1/3", 1, "CORRECT"],
    ["the same text at a second position", "1/3", 3, "CORRECT"],
    ["another option than the position", 1, 0, "WRONG"],
    ["another option than the text", "1/3", 2, "WRONG"],
    ["the first option by position 0", 0, 0, "CORRECT"],
    ["a text no option has", "1/2", 0, "WRONG"],
    ["no answer at all", undefined, 0, "WRONG"],
  ])("against %s", (_case, answer, chosen, status) => {
    expect(checkSingleChoice(chosen, answer, options)).toBe(status);
  });
});

describe("multiple choice", () => {
  it.each([
    ["the right set in order", [0, 2], [0, 2], "CORRECT"],
    ["the right set in another order", [0, 2], [2, 0], "CORRECT"],
    ["the right set given by texts", ["3/5", "2/4"], [2, 0], "CORRECT"],
    ["texts and positions mixed", ["2/4", 2], [0, 2], "CORRECT"],
    ["one too many", [0, 2], [0, 2, 1], "WRONG"],
    ["one too few", [0, 2], [2], "WRONG"],
    ["nothing chosen", [0], [], "WRONG"],
  ])("%s", (_case, answer, chosen, status) => {
    expect(checkMultipleChoice(chosen, answer, ["2/4", "1/3", "3/5"])).toBe(status);
  });
});

describe("typed answers", () => {
  it.each([
    ["Café!", "cafe"],
    ["  Hello,   WORLD ", "hello world"],
    ["It's_fine", "it'sfine"],
    ["ＡＢＣ", "abc"],
    ["naïve — résumé", "naive resume"],
    ["a\\b", "a\\b"],
    ["Ünïcödé 東京!", "unicode 東京"],
  ])("%j normalises to %j", (typed, normalised) => {
    expect(normalizeAnswer(typed)).toBe(normalised);
  });

  it.each([
    ["Élan!", "elan", "CORRECT"],
    ["one  half", "One half.", "CORRECT"],
    ["one half", "one third", "WRONG"],
    ["", "", "CORRECT"],
    ["東京", "大阪", "WRONG"],
  ])("%j against %j is %s", (typed, expected, status) => {
    expect(checkTypedAnswer(typed, expected)).toBe(status);
  });

  it.each([
    [["3", "4"], ["3", "4"], "CORRECT"],
    [["Hablo!", " español"], ["hablo", "Español"], "CORRECT"],
    [["4", "3"], ["3", "4"], "WRONG"],
    [["3", ""], ["3", "4"], "WRONG"],
  ])("blanks %j against %j are %s", (blanks, expected, status) => {
    expect(checkBlanks(blanks, expected)).toBe(status);
  });
});

describe("fill pieces", () => {
  it("splits at blanks and line breaks and numbers the blanks", () => {
    expect(fillPieces("1 + 2 = ___\n___ + 1 = 4")).toEqual([
      { type: "text", text: "1 + 2 = " },
      { type: "blank", index: 0 },
      { type: "break" },
      { type: "blank", index: 1 },
      { type: "text", text: " + 1 = 4" },
    ]);
  });

  it.each([
    ["3", true],
    ["-12", true],
    ["3.5", false],
    ["three", false],
    [undefined, false],
  ])("expecting %j asks for the numeric keyboard: %s", (expected, numeric) => {
    expect(isIntegerAnswer(expected)).toBe(numeric);
  });
});

describe("answers and form values", () => {
  it.each([
    [null, false],
    ["", false],
    [[], false],
    [["", ""], false],
    [0, true],
    [["", "x"], true],
    ["x", true],
    [{ currentSelection: [0, null] }, true],
  ])("%j counts as an answer: %s", (value, answered) => {
    expect(hasAnswer(value)).toBe(answered);
  });

  it.each([
    [null, null],
    [{ status: "CORRECT", answer: 1 }, "CORRECT"],
    [{ status: "WRONG", answer: 1 }, "WRONG"],
    [{ status: null, answer: {} }, true],
  ] as const)("the stored answer %j gives the form value %j", (answer, value) => {
    expect(questionFormValue(answer)).toBe(value);
  });

  it.each([
    [0, "A"],
    [25, "Z"],
    [26, "27"],
  ])("option %i has the badge %s", (position, badge) => {
    expect(optionBadge(position)).toBe(badge);
  });
});
