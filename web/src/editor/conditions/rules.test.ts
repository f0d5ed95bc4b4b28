import { describe, expect, it } from "vitest";
import { evaluateConditionalState } from "@/documents/runtime/conditions";
import { buildConditionRules, conditionSignature, getSupportedConditionEffects, makeRule, parseConditionValue, writeConditionRules, type ConditionEffect } from "./rules";

const all: ConditionEffect[] = ["visibleWhen", "requiredWhen", "disabledWhen"];

describe("rule grouping", () => {
  it.each([
    {
      name: "effects with the same record share one rule, in table order",
      properties: { disabledWhen: { plan: "pro", agree: true }, visibleWhen: { agree: true, plan: "pro" } },
      supported: all,
      rules: [{ conditions: { plan: "pro", agree: true }, effects: ["visibleWhen", "disabledWhen"] }],
    },
    {
      name: "different records are different rules",
      properties: { visibleWhen: { agree: true }, requiredWhen: { agree: false } },
      supported: all,
      rules: [
        { conditions: { agree: true }, effects: ["visibleWhen"] },
        { conditions: { agree: false }, effects: ["requiredWhen"] },
      ],
    },
    {
      name: "empty records, non-records and unsupported effects make no rule",
      properties: { visibleWhen: {}, requiredWhen: "agree", disabledWhen: { agree: true } },
      supported: ["visibleWhen", "requiredWhen"] as ConditionEffect[],
      rules: [],
    },
  ])("$name", ({ properties, supported, rules }) => {
    expect(buildConditionRules(properties, supported).map(({ conditions, effects }) => ({ conditions, effects }))).toEqual(rules);
  });

  it("a signature does not depend on the order the entries were written in", () => {
    expect(conditionSignature({ b: 1 as never, a: true })).toBe(conditionSignature({ a: true, b: 1 as never }));
    expect(conditionSignature({ a: true })).not.toBe(conditionSignature({ a: "true" }));
  });

  it("changing the condition of a shared rule changes both properties it stands for", () => {
    const [rule] = buildConditionRules({ visibleWhen: { agree: true }, disabledWhen: { agree: true } }, all);
    expect(writeConditionRules([makeRule({ agree: false }, rule.effects)])).toEqual({
      visibleWhen: { agree: false },
      requiredWhen: undefined,
      disabledWhen: { agree: false },
    });
  });

  it.each([
    { name: "turning a requiredWhen rule on removes the standing flag", rules: [makeRule({ agree: true }, ["requiredWhen"])], required: { set: true, value: undefined } },
    { name: "without a requiredWhen rule the flag is not touched", rules: [makeRule({ agree: true }, ["visibleWhen"])], required: { set: false, value: undefined } },
  ])("$name", ({ rules, required }) => {
    const patch = writeConditionRules(rules);
    expect(Object.hasOwn(patch, "required")).toBe(required.set);
    expect(patch.required).toBe(required.value);
  });

  it("rules written back hold in the reader exactly as the editor shows them", () => {
    const patch = writeConditionRules([makeRule({ plan: "pro" }, ["visibleWhen", "requiredWhen"])]);
    expect(evaluateConditionalState({ ...patch, required: true }, { plan: "pro" })).toEqual({ visible: true, required: true, disabled: false });
    expect(evaluateConditionalState({ ...patch, required: true }, { plan: "free" })).toEqual({ visible: false, required: false, disabled: true });
  });

  it.each([
    ["true", true],
    ["false", false],
    ["*", "*"],
    ["False", "False"],
    ["", ""],
  ])("typed %j is stored as %j", (typed, stored) => {
    expect(parseConditionValue(typed)).toBe(stored);
  });

  it.each([
    ["Input.Text", ["visibleWhen", "requiredWhen", "disabledWhen"]],
    ["Poll", ["visibleWhen", "requiredWhen", "disabledWhen"]],
    ["Callout", ["visibleWhen"]],
    ["Unknown", []],
  ])("%s offers %j", (name, effects) => {
    expect(getSupportedConditionEffects(name)).toEqual(effects);
  });
});
