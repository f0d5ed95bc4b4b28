import { ulid } from "ulid";
import { getConditionSourceBehavior } from "@/editor/picker/componentCategories";
import type { ConditionOption, JsxElement } from "./referenceOptions";
import { conditionSignature, type ConditionEffect, type ConditionPropertiesPatch, type ConditionRecord, type ConditionRule, type ConditionValue } from "./rules";
import { defaultTrigger, triggersPatch } from "./triggers";

// Decisions of the conditional-logic panel that do not depend on how it is drawn.

/** A presence source can only be tested for having been used; other references also for false and any value. */
function allowedConditionValues(componentName: string): ConditionValue[] {
  return getConditionSourceBehavior(componentName) ? [true] : [true, false, "*"];
}

/** The first single-entry condition, in option and value order, that no rule has yet; null when all are taken. */
export function findNewCondition(options: readonly ConditionOption[], rules: readonly ConditionRule[]): ConditionRecord | null {
  const taken = new Set(rules.map((rule) => rule.signature));
  for (const option of options) {
    for (const value of allowedConditionValues(option.componentName)) {
      const conditions = { [option.value]: value };
      if (!taken.has(conditionSignature(conditions))) return conditions;
    }
  }
  return null;
}

export const unusedEffects = (supported: readonly ConditionEffect[], rules: readonly ConditionRule[]) =>
  supported.filter((effect) => !rules.some((rule) => rule.effects.includes(effect)));

export interface LogicState {
  componentName: string;
  interactive: boolean;
  supportedEffects: readonly ConditionEffect[];
  options: readonly ConditionOption[];
  rules: readonly ConditionRule[];
  triggerCount: number;
}

const hasLogic = (state: LogicState) => state.rules.length > 0 || state.triggerCount > 0;

export function canHaveConditionalLogic(state: LogicState): boolean {
  return state.interactive || hasLogic(state) || (state.supportedEffects.length > 0 && state.options.length > 0);
}

/** Whether the panel shows; it closes by itself when nothing is left to show or to add. */
export const conditionalLogicPanelShown = (state: LogicState, open: boolean) => open && canHaveConditionalLogic(state) && hasLogic(state);

export interface LogicToggle {
  open: boolean;
  properties?: Record<string, unknown>;
}

/** "Add conditional logic" / "Close conditional logic" from the frame's menu. */
export function toggleConditionalLogic(state: LogicState, open: boolean): LogicToggle {
  if (open) return { open: false };
  if (hasLogic(state)) return { open: true };
  const condition = state.supportedEffects.includes("visibleWhen") ? findNewCondition(state.options, state.rules) : null;
  if (condition) return { open: true, properties: { visibleWhen: condition } };
  if (state.interactive) return { open: true, properties: triggersPatch([defaultTrigger()]) };
  return { open: false };
}

export interface ElementChange {
  element: JsxElement;
  /** Merged over the element's properties; undefined removes one. */
  properties: Record<string, unknown>;
}

/**
 * The changes that store a condition patch. A condition on a component known only by its stand-in name would
 * find nothing in the reader, so that component is given a real id and the condition points at the id.
 */
export function conditionChanges(
  self: JsxElement,
  patch: Record<string, unknown>,
  options: readonly ConditionOption[],
  makeId: () => string = ulid,
): ElementChange[] {
  const assigned = new Map<JsxElement, string>();
  const idFor = (option: ConditionOption) => {
    if (!assigned.has(option.element)) assigned.set(option.element, makeId());
    return assigned.get(option.element)!;
  };
  const properties: Record<string, unknown> = { ...patch };
  for (const effect of ["visibleWhen", "requiredWhen", "disabledWhen"] satisfies Array<keyof ConditionPropertiesPatch>) {
    const record = patch[effect];
    if (typeof record !== "object" || record === null) continue;
    properties[effect] = Object.fromEntries(
      Object.entries(record).map(([key, value]) => {
        const option = options.find((candidate) => candidate.value === key && candidate.fallback);
        return [option ? idFor(option) : key, value];
      }),
    );
  }
  return [{ element: self, properties }, ...[...assigned].map(([element, id]) => ({ element, properties: { id } }))];
}
