import { createElement } from "react";
import { describe, expect, it } from "vitest";
import { goToStep, NO_STEP, previousStep, registerStep, submitMovesOn, unregisterStep, wizardFlags, type WizardState } from "./wizardSteps";

const steps = (...ids: string[]) => ids.map((id) => ({ id }));
const at = (index: number, ...ids: string[]): WizardState => ({ steps: steps(...ids), index });
const idle = { allowUnselect: false, dirty: false, valid: true, submitting: false };

describe("the wizard's step rules", () => {
  it("registers steps in order and keeps a re-registered step in its place", () => {
    let state = at(0);
    for (const id of ["a", "b", "c"]) state = registerStep(state, { id });
    state = registerStep(state, { id: "a", title: "Again" });
    expect(state.steps.map((step) => [step.id, step.title])).toEqual([["a", "Again"], ["b", undefined], ["c", undefined]]);
  });

  it("keeps the state when a step is registered again with equal data, even as new elements", () => {
    const schema = () => ({});
    const step = () => ({ id: "a", schema, title: "Name", icon: createElement("svg", { width: 20 }, createElement("path", { d: "M0" })) });
    const state = registerStep(at(0), step());
    expect(registerStep(state, step())).toBe(state);
    for (const changed of [{ title: "Other" }, { schema: () => ({}) }, { icon: createElement("svg", { width: 24 }) }]) {
      expect(registerStep(state, { ...step(), ...changed })).not.toBe(state);
    }
  });

  it.each([
    { name: "a later step leaves the index", state: at(1, "a", "b", "c"), id: "c", index: 1 },
    { name: "an earlier step moves it back", state: at(2, "a", "b", "c"), id: "a", index: 1 },
    { name: "the current step moves it back", state: at(1, "a", "b", "c"), id: "b", index: 0 },
    { name: "the first step at index 0 keeps 0", state: at(0, "a", "b"), id: "a", index: 0 },
    { name: "the last step leaves none", state: at(0, "a"), id: "a", index: 0 },
    { name: "no step selected stays so", state: at(NO_STEP, "a", "b"), id: "b", index: NO_STEP },
    { name: "an unknown id changes nothing", state: at(1, "a", "b"), id: "x", index: 1 },
  ])("unregistering: $name", ({ state, id, index }) => {
    expect(unregisterStep(state, id).index).toBe(index);
  });

  it.each([
    { to: -1, index: 1 },
    { to: 3, index: 1 },
    { to: 1, index: 1 },
    { to: 2, index: 2 },
  ])("going to $to from 1 of three steps ends at $index", ({ to, index }) => {
    expect(goToStep(at(1, "a", "b", "c"), to).index).toBe(index);
  });

  it.each([
    { index: 0, allowUnselect: false, expected: 0 },
    { index: 0, allowUnselect: true, expected: NO_STEP },
    { index: 2, allowUnselect: false, expected: 1 },
  ])("previous from $index (unselect $allowUnselect) is $expected", ({ index, allowUnselect, expected }) => {
    expect(previousStep(at(index, "a", "b", "c"), allowUnselect).index).toBe(expected);
  });

  it.each([
    { index: 0, movesOn: true },
    { index: 2, movesOn: false },
    { index: NO_STEP, movesOn: false },
  ])("a submit at $index moves on: $movesOn", ({ index, movesOn }) => {
    expect(submitMovesOn(at(index, "a", "b", "c"))).toBe(movesOn);
  });

  it.each([
    { name: "first of three", state: at(0, "a", "b", "c"), options: idle, flags: { isFirst: true, isLast: false, isNone: false, canGoNext: false, canGoPrevious: false, progress: (1 / 3) * 100 } },
    { name: "last of two, dirty and valid", state: at(1, "a", "b"), options: { ...idle, dirty: true }, flags: { isFirst: false, isLast: true, canGoNext: true, canGoPrevious: true, progress: 100 } },
    { name: "dirty but invalid", state: at(0, "a"), options: { ...idle, dirty: true, valid: false }, flags: { isLast: true, canGoNext: false } },
    { name: "while submitting", state: at(1, "a", "b"), options: { ...idle, dirty: true, submitting: true }, flags: { canGoNext: false, canGoPrevious: false } },
    { name: "no step selected", state: at(NO_STEP, "a", "b"), options: { ...idle, allowUnselect: true }, flags: { isNone: true, isFirst: false, isLast: false, canGoNext: true, canGoPrevious: false, progress: 0 } },
    { name: "first step, unselecting allowed", state: at(0, "a", "b"), options: { ...idle, allowUnselect: true }, flags: { canGoPrevious: true } },
    { name: "no steps at all", state: at(NO_STEP), options: { ...idle, allowUnselect: true }, flags: { isLast: false, canGoNext: false, progress: 0, count: 0 } },
  ])("flags: $name", ({ state, options, flags }) => {
    expect(wizardFlags(state, options)).toMatchObject(flags);
  });
});
