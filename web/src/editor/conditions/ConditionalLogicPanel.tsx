"use client";

import { Plus, Trash2 } from "lucide-react";
import type { Root } from "mdast";
import { useMemo, type ReactNode } from "react";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { attributesToProperties } from "@/editor/frames/attributes";
import { getComponentActionEventLabel, getConditionSourceBehavior, isInteractiveComponent } from "@/editor/picker/componentCategories";
import { __ } from "@/i18n";
import { Dropdown } from "@/ui/forms/Dropdown";
import { TextField } from "@/ui/forms/TextField";
import { conditionChanges, findNewCondition, toggleConditionalLogic, unusedEffects, type ElementChange, type LogicState } from "./conditionalLogic";
import { collectReferenceOptions, referenceKindsFor, type ConditionOption, type JsxElement } from "./referenceOptions";
import {
  buildConditionRules,
  conditionEffectDefinitions,
  conditionValueText,
  getSupportedConditionEffects,
  makeRule,
  parseConditionValue,
  writeConditionRules,
  type ConditionEffect,
  type ConditionRecord,
  type ConditionRule,
} from "./rules";
import { defaultTrigger, readTriggers, triggersPatch } from "./triggers";
import { TriggersView } from "./TriggersView";

export interface ConditionalLogicProps {
  /** The whole document, for the components a condition can refer to. */
  tree: Root;
  /** The component whose logic is edited. */
  element: JsxElement;
  /** Writes property changes of the component (and of components a condition gives an id). */
  onChange: (changes: ElementChange[]) => void;
  /** Options of an outer frame, already merged, replacing the collected ones. */
  options?: readonly ConditionOption[];
}

export interface ConditionalLogic {
  state: LogicState;
  properties: Record<string, unknown>;
  write: (patch: Record<string, unknown>) => void;
}

/** The logic state of one component, and how its frame writes it. */
export function useConditionalLogic({ tree, element, onChange, options }: ConditionalLogicProps, panelOpen = true): ConditionalLogic {
  const componentName = element.name ?? "";
  const properties = useMemo(() => attributesToProperties(element.attributes), [element.attributes]);
  const supportedEffects = useMemo(() => getSupportedConditionEffects(componentName), [componentName]);
  const rules = useMemo(() => buildConditionRules(properties, supportedEffects), [properties, supportedEffects]);
  const triggerCount = readTriggers(properties.triggers).length;
  const hasRulesOrTriggers = rules.length > 0 || triggerCount > 0;
  const collected = useMemo(
    () => options ?? collectReferenceOptions(tree, element, referenceKindsFor(componentName, { panelOpen, hasRulesOrTriggers })).conditionOptions,
    [options, tree, element, componentName, panelOpen, hasRulesOrTriggers],
  );
  const state: LogicState = { componentName, interactive: isInteractiveComponent(componentName), supportedEffects, options: collected, rules, triggerCount };
  return { state, properties, write: (patch) => onChange(conditionChanges(element, patch, collected)) };
}

/** The frame menu's "Add conditional logic": whether the panel is open afterwards, with what it wrote. */
export function toggleConditionalLogicFor(logic: ConditionalLogic, open: boolean): boolean {
  const toggle = toggleConditionalLogic(logic.state, open);
  if (toggle.properties) logic.write(toggle.properties);
  return toggle.open;
}

const native = { native: "web" as const, nativeSelectProps: {} };

function SmallButton({ testID, label, onPress }: { testID: string; label: string; onPress: () => void }) {
  return (
    <Button testID={testID} size="$2" alignSelf="flex-start" icon={<Plus size={14} />} onPress={onPress}>
      {label}
    </Button>
  );
}

function RemoveButton({ testID, onPress }: { testID: string; onPress: () => void }) {
  return <Button testID={testID} aria-label={__("Remove")} size="$2" chromeless icon={<Trash2 size={14} />} onPress={onPress} />;
}

function Block({ title, children }: { title: string; children: ReactNode }) {
  return (
    <YStack gap="$2">
      <SizableText size="$2" fontWeight="600" color="$color10">
        {title}
      </SizableText>
      {children}
    </YStack>
  );
}

/** Rules (when these references hold, show/require/disable this component) and the component's actions. */
export function ConditionalLogicPanel(props: ConditionalLogicProps) {
  const logic = useConditionalLogic(props);
  const { state, properties, write } = logic;
  const { rules, options, supportedEffects, interactive, componentName } = state;
  const triggers = readTriggers(properties.triggers);
  if (rules.length === 0 && triggers.length === 0) return null;

  const writeRules = (next: ConditionRule[]) => write(writeConditionRules(next.filter((rule) => rule.effects.length > 0 && Object.keys(rule.conditions).length > 0)));
  const replaceRule = (index: number, rule: ConditionRule | null) =>
    writeRules(rule ? rules.map((current, at) => (at === index ? rule : current)) : rules.filter((_, at) => at !== index));
  const newCondition = findNewCondition(options, rules);
  const freeEffects = unusedEffects(supportedEffects, rules);
  const optionFor = (key: string) => options.find((option) => option.value === key);

  return (
    <YStack testID="JsxEditor.ConditionalLogicView" gap="$3" padding="$3" borderWidth={1} borderColor="$borderColor" borderRadius="$4">
      <XStack gap="$2" flexWrap="wrap">
        {newCondition && freeEffects.length > 0 ? (
          <SmallButton testID="JsxEditor.ConditionRule.Add" label={__("Add rule")} onPress={() => writeRules([...rules, makeRule(newCondition, [freeEffects[0]])])} />
        ) : null}
        {interactive && triggers.length === 0 ? (
          <SmallButton testID="JsxEditor.ActionRule.Add" label={__("Add action")} onPress={() => write(triggersPatch([defaultTrigger()]))} />
        ) : null}
      </XStack>
      {rules.map((rule, index) => (
        <RuleCard
          key={`${index}:${rule.signature}`}
          rule={rule}
          index={index}
          options={options}
          optionFor={optionFor}
          effectChoices={(own) => supportedEffects.filter((effect) => effect === own || !rules.some((other, at) => at !== index && other.effects.includes(effect)))}
          onChange={(next) => replaceRule(index, next)}
        />
      ))}
      {triggers.length > 0 ? (
        <YStack testID="JsxEditor.ActionRule" gap="$2">
          <Block title={__("When")}>
            <SizableText size="$3">{__(getComponentActionEventLabel(componentName))}</SizableText>
          </Block>
          <Block title={__("Then")}>
            <TriggersView compact properties={properties} onChange={write} />
          </Block>
        </YStack>
      ) : null}
    </YStack>
  );
}

interface RuleCardProps {
  rule: ConditionRule;
  index: number;
  options: readonly ConditionOption[];
  optionFor: (key: string) => ConditionOption | undefined;
  effectChoices: (own: ConditionEffect | null) => ConditionEffect[];
  onChange: (rule: ConditionRule | null) => void;
}

const effectLabel = (effect: ConditionEffect) => __(conditionEffectDefinitions.find((definition) => definition.property === effect)!.label);

function RuleCard({ rule, index, options, optionFor, effectChoices, onChange }: RuleCardProps) {
  const id = `JsxEditor.ConditionRule.${index}`;
  const entries = Object.entries(rule.conditions);
  const setConditions = (next: Array<[string, unknown]>) => onChange(next.length === 0 ? null : makeRule(Object.fromEntries(next) as ConditionRecord, rule.effects));
  const setEffects = (next: ConditionEffect[]) => onChange(next.length === 0 ? null : makeRule(rule.conditions, next));
  const unusedOptions = options.filter((option) => !Object.hasOwn(rule.conditions, option.value));
  const isPresence = (key: string) => {
    const option = optionFor(key);
    return option ? getConditionSourceBehavior(option.componentName) : null;
  };
  const freeEffects = effectChoices(null).filter((effect) => !rule.effects.includes(effect));

  return (
    <YStack testID={id} gap="$3" padding="$3" borderRadius="$3" backgroundColor="$color2">
      <XStack alignItems="center" justifyContent="space-between">
        <SizableText size="$4" fontWeight="600">
          {__("Rule %s", index + 1)}
        </SizableText>
        <RemoveButton testID={`JsxEditor.ConditionRule.Remove.${index}`} onPress={() => onChange(null)} />
      </XStack>
      <Block title={__("When")}>
        {entries.map(([key, value], row) => {
          const presence = isPresence(key);
          const fixed = presence && (value === true || value === "true" || value === "*");
          const choices = [
            ...options.filter((option) => option.value === key || !Object.hasOwn(rule.conditions, option.value)),
            ...(optionFor(key) ? [] : [{ value: key, label: key }]),
          ].map((option) => ({ value: option.value, label: option.label }));
          return (
            <XStack key={`${row}:${key}`} alignItems="center" gap="$2">
              <YStack flex={1}>
                <Dropdown
                  {...native}
                  testID={`${id}.When.${row}.Key`}
                  size="$3"
                  value={key}
                  options={choices}
                  onChangeValue={(picked: string) => {
                    if (picked === key || Object.hasOwn(rule.conditions, picked)) return;
                    const nextValue = isPresence(picked) ? true : value;
                    setConditions(entries.map(([current, currentValue]) => (current === key ? [picked, nextValue] : [current, currentValue])));
                  }}
                />
              </YStack>
              <YStack flex={1}>
                <TextField
                  testID={`${id}.When.${row}.Value`}
                  size="$3"
                  disabled={!!fixed}
                  value={fixed ? __(presence!.valueLabel) : conditionValueText(value)}
                  placeholder={__("Value or *")}
                  onChangeText={(text) => setConditions(entries.map(([current, currentValue]) => (current === key ? [current, parseConditionValue(text)] : [current, currentValue])))}
                />
              </YStack>
              <RemoveButton testID={`${id}.When.${row}.Remove`} onPress={() => setConditions(entries.filter(([current]) => current !== key))} />
            </XStack>
          );
        })}
        {unusedOptions.length > 0 ? (
          <SmallButton testID={`${id}.When.Add`} label={__("Condition")} onPress={() => setConditions([...entries, [unusedOptions[0].value, true]])} />
        ) : null}
      </Block>
      <Block title={__("Then")}>
        {rule.effects.map((effect, row) => (
          <XStack key={effect} alignItems="center" gap="$2">
            <YStack flex={1}>
              <Dropdown
                {...native}
                testID={`${id}.Then.${row}.Effect`}
                size="$3"
                value={effect}
                options={effectChoices(effect)
                  .filter((choice) => choice === effect || !rule.effects.includes(choice))
                  .map((choice) => ({ value: choice, label: effectLabel(choice) }))}
                onChangeValue={(picked: ConditionEffect) => setEffects(rule.effects.map((current) => (current === effect ? picked : current)))}
              />
            </YStack>
            <RemoveButton testID={`${id}.Then.${row}.Remove`} onPress={() => setEffects(rule.effects.filter((current) => current !== effect))} />
          </XStack>
        ))}
        {freeEffects.length > 0 ? <SmallButton testID={`${id}.Then.Add`} label={__("Then")} onPress={() => setEffects([...rule.effects, freeEffects[0]])} /> : null}
      </Block>
    </YStack>
  );
}
