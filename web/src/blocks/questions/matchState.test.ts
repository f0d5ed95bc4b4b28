import { describe, expect, it } from "vitest";
import { clearWrongMatch, describeMatches, EMPTY_MATCH, matchStatus, pressMatchCard, readMatchState, type MatchState, type Side } from "./matchState";

const press = (presses: Array<[Side, number]>, from: MatchState = EMPTY_MATCH) => presses.reduce((state, [side, position]) => pressMatchCard(state, side, position), from);

describe("matching columns", () => {
  it.each([
    ["one card", [[0, 1]], { currentSelection: [1, null], doneSelecting: [[], []], wrongSelection: [null, null] }],
    ["a second card of the same column replaces it", [[0, 1], [0, 2]], { currentSelection: [2, null], doneSelecting: [[], []], wrongSelection: [null, null] }],
    ["a right pair is done", [[0, 1], [1, 1]], { currentSelection: [null, null], doneSelecting: [[1], [1]], wrongSelection: [null, null] }],
    ["a wrong pair is marked and the selection clears", [[1, 0], [0, 2]], { currentSelection: [null, null], doneSelecting: [[], []], wrongSelection: [2, 0] }],
    ["a done card cannot be pressed again", [[0, 1], [1, 1], [0, 1]], { currentSelection: [null, null], doneSelecting: [[1], [1]], wrongSelection: [null, null] }],
  ] as Array<[string, Array<[Side, number]>, MatchState]>)("%s", (_case, presses, state) => {
    expect(press(presses)).toEqual(state);
  });

  it("is correct only once every pair is done, and never wrong", () => {
    const partly = press([[0, 0], [1, 0], [0, 1], [1, 2]]);
    expect(matchStatus(partly, 2)).toBeNull();
    expect(matchStatus(clearWrongMatch(partly), 2)).toBeNull();
    const whole = press([[0, 1], [1, 1]], partly);
    expect(matchStatus(whole, 2)).toBe("CORRECT");
    expect(matchStatus(EMPTY_MATCH, 0)).toBeNull();
  });

  it("reads a stored state back, and anything else as empty", () => {
    const state = press([[0, 0], [1, 0], [0, 1]]);
    expect(readMatchState(JSON.parse(JSON.stringify(state)))).toEqual(state);
    expect(readMatchState("nonsense")).toEqual(EMPTY_MATCH);
  });
});

describe("a stored matching in the answer list", () => {
  const left = ["1/2", "1/4", "1/3"];
  const right = ["0.5", "0.25", "0.33"];
  it.each([
    [{ currentSelection: [null, null], doneSelecting: [[1, 0], [1, 0]], wrongSelection: [null, null] }, "1/2 = 0.5; 1/4 = 0.25"],
    [{ currentSelection: [2, null], doneSelecting: [[], []], wrongSelection: [null, null] }, "-"],
    [null, "-"],
  ])("%j reads %j", (answer, text) => {
    expect(describeMatches(answer, left, right)).toBe(text);
  });
});
