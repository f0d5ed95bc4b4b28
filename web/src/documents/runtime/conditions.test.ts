import { describe, expect, it } from "vitest";
import { conditionEntryHolds, evaluateCondition, evaluateConditionalState, flagAttribute, looselyEqual } from "./conditions";

describe("condition entries", () => {
  it.each([
    [5, "5", true],
    ["5", 5, true],
    [" ", 0, true],
    ["abc", 0, false],
    [true, 1, true],
    [true, "1", true],
    [false, "0", true],
    [["a", "b"], "a,b", true],
    [["a", null], "a,", true],
    [[1, 2], [1, 2], false],
    [null, undefined, true],
    [undefined, 0, false],
    [{}, "[object Object]", false],
    ["x", "x", true],
  ])("%j loosely equals %j: %s", (a, b, equal) => {
    expect(looselyEqual(a, b)).toBe(equal);
  });

  it.each([
    // Any present value, including 0 and empty lists.
    [0, true, true],
    [[], "*", true],
    ["false", "true", false],
    ["", "*", false],
    [undefined, "*", false],
    // Expected false matches false, 0, "" and "0", but not a missing value.
    [false, false, true],
    [0, false, true],
    ["", false, true],
    ["0", false, true],
    [undefined, false, false],
    [5, "5", true],
    [undefined, "x", false],
  ])("value %j against expected %j holds: %s", (value, expected, holds) => {
    expect(conditionEntryHolds(value, expected)).toBe(holds);
  });
});

describe("conditions", () => {
  const values = { firstName: "Ada", age: 36, newsletter: false };

  it.each([
    [{}, true],
    [undefined, true],
    [{ "First name": "Ada" }, true],
    [{ firstName: "*" }, true],
    [{ firstName: "Ada", age: "36" }, true],
    [{ firstName: "Ada", age: 40 }, false],
    [{ missing: "*" }, false],
    [{ newsletter: false }, true],
  ])("%j holds: %s", (condition, holds) => {
    expect(evaluateCondition(condition, values, true)).toBe(holds);
  });

  it("hides, requires and disables by the conditions, defaulting to the block's own flags", () => {
    expect(evaluateConditionalState({ required: true }, values)).toEqual({ visible: true, required: true, disabled: false });
    expect(evaluateConditionalState({ visibleWhen: { age: 1 }, required: true }, values)).toEqual({ visible: false, required: false, disabled: true });
    expect(evaluateConditionalState({ requiredWhen: { newsletter: false }, disabledWhen: {} , disabled: true }, values)).toEqual({
      visible: true,
      required: true,
      disabled: true,
    });
  });

  // `required`, `required={true}` and `required="true"` all require the field; any other text does not.
  it.each([
    [true, true],
    ["true", true],
    [" TRUE ", true],
    [false, false],
    ["false", false],
    ["", false],
    ["yes", false],
    [1, false],
    [undefined, false],
  ])("the flag attribute %j reads as %s, for required and disabled alike", (written, flag) => {
    expect(flagAttribute(written)).toBe(flag);
    expect(evaluateConditionalState({ required: written, disabled: written }, values)).toEqual({ visible: true, required: flag, disabled: flag });
  });
});
