import { getMdxReferenceLookupKeys } from "./references";

// Conditions show, require or disable a block by the form's current values: a map from a reference text to the
// value it must have; all entries must hold.

export type Condition = Readonly<Record<string, unknown>>;

export function hasConditionEntries(condition: unknown): condition is Condition {
  return typeof condition === "object" && condition !== null && !Array.isArray(condition) && Object.keys(condition).length > 0;
}

export function lookupReferenceValue(values: Readonly<Record<string, unknown>>, reference: string): unknown {
  for (const key of getMdxReferenceLookupKeys(reference)) {
    if (Object.hasOwn(values, key) && values[key] !== undefined) return values[key];
  }
  return undefined;
}

const isNullish = (value: unknown): value is null | undefined => value === null || value === undefined;

function textAsNumber(text: string): number {
  return text.trim() === "" ? 0 : Number(text);
}

/** Equality after the usual conversions of loosely typed form values (numbers, texts, booleans, lists). */
export function looselyEqual(a: unknown, b: unknown): boolean {
  if (isNullish(a) || isNullish(b)) return isNullish(a) && isNullish(b);
  if (Array.isArray(a) && Array.isArray(b)) return false;
  if (typeof a === typeof b && !Array.isArray(a) && !Array.isArray(b)) return a === b;
  if (typeof a === "boolean") return looselyEqual(a ? 1 : 0, b);
  if (typeof b === "boolean") return looselyEqual(a, b ? 1 : 0);
  if (Array.isArray(a)) return typeof b === "string" || typeof b === "number" ? looselyEqual(joinList(a), b) : false;
  if (Array.isArray(b)) return looselyEqual(b, a);
  if (typeof a === "number" && typeof b === "string") return a === textAsNumber(b);
  if (typeof a === "string" && typeof b === "number") return textAsNumber(a) === b;
  return false;
}

function joinList(list: unknown[]): string {
  return list.map((item) => (isNullish(item) ? "" : String(item))).join(",");
}

const anyValue = (expected: unknown) => expected === "*" || expected === true || expected === "true";

export function conditionEntryHolds(value: unknown, expected: unknown): boolean {
  if (anyValue(expected)) return !isNullish(value) && value !== "" && value !== false && value !== "false";
  return looselyEqual(value, expected);
}

/** Whether a condition holds; a missing or empty condition yields the fallback. */
export function evaluateCondition(condition: unknown, values: Readonly<Record<string, unknown>>, fallback: boolean): boolean {
  if (!hasConditionEntries(condition)) return fallback;
  return Object.entries(condition).every(([reference, expected]) => conditionEntryHolds(lookupReferenceValue(values, reference), expected));
}

export interface ConditionalState {
  visible: boolean;
  required: boolean;
  disabled: boolean;
}

export interface ConditionalProps {
  visibleWhen?: unknown;
  requiredWhen?: unknown;
  disabledWhen?: unknown;
  required?: unknown;
  disabled?: unknown;
}

/** A flag attribute: written bare or as {true}, or as the text "true" in any case. */
export function flagAttribute(value: unknown): boolean {
  return value === true || (typeof value === "string" && value.trim().toLowerCase() === "true");
}

export function evaluateConditionalState(props: ConditionalProps, values: Readonly<Record<string, unknown>>): ConditionalState {
  const visible = evaluateCondition(props.visibleWhen, values, true);
  const required = evaluateCondition(props.requiredWhen, values, flagAttribute(props.required));
  const disabled = evaluateCondition(props.disabledWhen, values, flagAttribute(props.disabled));
  return { visible, required: visible && required, disabled: !visible || disabled };
}
