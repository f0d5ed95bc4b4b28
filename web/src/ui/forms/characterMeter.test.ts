import { describe, expect, it } from "vitest";
import { characterMeter, isAcceptedText } from "./characterMeter";

describe("character meter", () => {
  it.each([
    ["230 of 280", { length: 230, maxCharacters: 280 }, { remaining: null, color: "$color8", fill: null }],
    ["231 of 280", { length: 231, maxCharacters: 280 }, { remaining: 49, color: "$orange8", fill: null }],
    ["281 of 280", { length: 281, maxCharacters: 280 }, { remaining: -1, color: "$red10", fill: null }],
    ["4 of at least 10, focused", { length: 4, minCharacters: 10, focused: true }, { remaining: null, color: "$color8", fill: { fraction: 0.4, color: "$color10" } }],
    ["4 of at least 10", { length: 4, minCharacters: 10 }, { remaining: null, color: "$color8", fill: { fraction: 0.4, color: "$red9" } }],
    ["10 of at least 10", { length: 10, minCharacters: 10, maxCharacters: 100 }, { remaining: null, color: "$green10", fill: null }],
    ["a narrow range: orange wins over green", { length: 12, minCharacters: 10, maxCharacters: 20, warningRange: 10 }, { remaining: 8, color: "$orange8", fill: null }],
  ])("%s", (_name, input, meter) => {
    expect(characterMeter({ focused: false, ...input })).toEqual(meter);
  });

  it.each([
    ["abcd", true, 10, undefined, false],
    ["abcdefghij", true, 10, undefined, true],
    ["x".repeat(281), true, undefined, 280, false],
    ["x".repeat(280), true, undefined, 280, true],
    ["fine", false, undefined, undefined, false],
    ["", true, undefined, undefined, true],
  ])("%j (validation passed: %s, %s..%s) is accepted: %s", (text, passed, min, max, accepted) => {
    expect(isAcceptedText(text, passed, min, max)).toBe(accepted);
  });
});
