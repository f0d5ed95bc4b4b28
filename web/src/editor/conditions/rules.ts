import { hasConditionEntries } from "@/documents/runtime/conditions";
import { getComponentDefinition } from "@/documents/model/componentDefinitions";

// The editor's view of a component's condition properties: effects that hold under the same conditions are shown
// as one rule with several effects. Rules are never stored; they are rebuilt from the properties on every change.

export type ConditionEffect = "visibleWhen" | "requiredWhen" | "disabledWhen";

export type ConditionValue = boolean | string;

export type ConditionRecord = Readonly<Record<string, ConditionValue>>;

export interface ConditionRule {
  conditions: ConditionRecord;
  effects: ConditionEffect[];
  signature: string;
}

export const conditionEffectDefinitions: ReadonlyArray<{ property: ConditionEffect; label: string }> = [
  { property: "visibleWhen", label: "Show this component" },
  { property: "requiredWhen", label: "Require this component" },
  { property: "disabledWhen", label: "Disable this component" },
];

const effectOrder = conditionEffectDefinitions.map((definition) => definition.property);

/** The effects a component offers: those whose property its catalogue entry has, in table order. */
export function getSupportedConditionEffects(componentName: string): ConditionEffect[] {
  const names = new Set(getComponentDefinition(componentName)?.props.map((prop) => prop.name) ?? []);
  return effectOrder.filter((effect) => names.has(effect));
}

/** Two condition records are the same rule when their entries, sorted by key, are the same. */
export function conditionSignature(conditions: ConditionRecord): string {
  return JSON.stringify(Object.entries(conditions).sort(([a], [b]) => a.localeCompare(b)));
}

export function buildConditionRules(properties: Readonly<Record<string, unknown>>, supportedEffects: readonly ConditionEffect[]): ConditionRule[] {
  const rules: ConditionRule[] = [];
  for (const effect of effectOrder) {
    if (!supportedEffects.includes(effect)) continue;
    const record = properties[effect];
    if (!hasConditionEntries(record)) continue;
    const conditions = record as ConditionRecord;
    const signature = conditionSignature(conditions);
    const rule = rules.find((candidate) => candidate.signature === signature);
    if (rule) rule.effects.push(effect);
    else rules.push({ conditions: { ...conditions }, effects: [effect], signature });
  }
  return rules;
}

export type ConditionPropertiesPatch = Partial<Record<ConditionEffect | "required", unknown>>;

/** The properties that store `rules`: every effect of the table is written, unused ones removed (undefined). */
export function writeConditionRules(rules: readonly ConditionRule[]): ConditionPropertiesPatch {
  const patch: ConditionPropertiesPatch = {};
  for (const effect of effectOrder) {
    const rule = rules.find((candidate) => candidate.effects.includes(effect) && Object.keys(candidate.conditions).length > 0);
    patch[effect] = rule ? { ...rule.conditions } : undefined;
  }
  // A condition decides whether the component is required; a standing flag would contradict it.
  if (patch.requiredWhen !== undefined) patch.required = undefined;
  return patch;
}

export function makeRule(conditions: ConditionRecord, effects: ConditionEffect[]): ConditionRule {
  return { conditions, effects, signature: conditionSignature(conditions) };
}

/** What an author types into a value field: the words true and false are the flags, anything else is text. */
export function parseConditionValue(text: string): ConditionValue {
  if (text === "true") return true;
  if (text === "false") return false;
  return text;
}

export const conditionValueText = (value: unknown): string => (typeof value === "string" ? value : JSON.stringify(value ?? null));
