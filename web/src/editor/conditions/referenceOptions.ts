import type { LucideIcon } from "lucide-react";
import type { Nodes, Root } from "mdast";
import type { MdxJsxFlowElement, MdxJsxTextElement } from "mdast-util-mdx";
import { getComponentDefinition } from "@/documents/model/componentDefinitions";
import {
  formatInputReferenceValue,
  INPUT_REFERENCE,
  isInputValueComponent,
  resolveMdxReferenceEntries,
  type ReferenceEntry,
  type ReferenceProperties,
  type ResolvedReference,
} from "@/documents/runtime/references";
import { attributesToProperties } from "@/editor/frames/attributes";
import { getReferenceOptionIcon, isConditionalSourceComponent, isInteractiveComponent } from "@/editor/picker/componentCategories";
import { getSupportedConditionEffects } from "./rules";

// The other components of a text that a component's conditions, formulas, charts and data sources can point at.
// Names follow the reader's own resolution, so that what the editor offers is what the reader finds.

export type JsxElement = MdxJsxFlowElement | MdxJsxTextElement;

export interface ConditionOption {
  value: string;
  label: string;
  componentName: string;
  icon: LucideIcon | null;
  element: JsxElement;
  /** The value is a stand-in name only the editor knows: using it gives the element a real id first. */
  fallback: boolean;
}

export interface ElementOption {
  value: string;
  label: string;
  componentName: string;
  properties: Record<string, unknown>;
}

interface InputVariable {
  componentName: string;
  label: string;
  name: string;
}

export interface ReferenceOptions {
  conditionOptions: ConditionOption[];
  dataOptions: ElementOption[];
  inputVariables: InputVariable[];
  sourceComponentOptions: ElementOption[];
}

export type ReferenceKinds = Record<keyof ReferenceOptions, boolean>;

export interface FrameState {
  panelOpen: boolean;
  hasRulesOrTriggers: boolean;
}

/** Which options a component's frame needs. */
export function referenceKindsFor(componentName: string, { panelOpen, hasRulesOrTriggers }: FrameState): ReferenceKinds {
  const definition = getComponentDefinition(componentName);
  const holdsOthers = componentName === "Result" || !!definition && (definition.hasContent || definition.hasChildren || definition.layout);
  return {
    inputVariables: holdsOthers,
    conditionOptions: holdsOthers || getSupportedConditionEffects(componentName).length > 0 || panelOpen || hasRulesOrTriggers,
    dataOptions: componentName.startsWith("Chart."),
    sourceComponentOptions: componentName === "Data",
  };
}

const isJsxElement = (node: Nodes): node is JsxElement =>
  (node.type === "mdxJsxFlowElement" || node.type === "mdxJsxTextElement") && !!node.name;

/** Every named JSX element of a tree in depth-first order, except `skip` and what it holds. */
export function jsxElementsOf(tree: Root | JsxElement, skip: JsxElement | null = null): JsxElement[] {
  const found: JsxElement[] = [];
  const visit = (node: Nodes) => {
    if (node === skip) return;
    if (isJsxElement(node)) found.push(node);
    if ("children" in node) for (const child of node.children) visit(child as Nodes);
  };
  visit(tree);
  return found;
}

const text = (value: unknown): string | null => (typeof value === "string" && value !== "" ? value : null);

function referenceProperties(properties: Record<string, unknown>): ReferenceProperties {
  return { id: text(properties.id), label: text(properties.label), name: text(properties.name), prompt: text(properties.prompt), submit: text(properties.submit) };
}

/** The stand-in name of a component the author gave no id, name or componentId. */
function referenceFallbackValue(componentName: string, number: number): string {
  return `__velkora_ref_${componentName.replace(/[^A-Za-z0-9]+/g, "_")}_${number}`;
}

interface Collected {
  entry: ReferenceEntry;
  element: JsxElement;
  properties: Record<string, unknown>;
}

/** Input fields keep their `name` as written (the reader stores them under it); other names are camel-cased. */
function inputValue(resolved: ResolvedReference): string | null {
  const { value, entry } = resolved;
  if (value === null || entry.properties.id || entry.properties.name) return value;
  return formatInputReferenceValue(value);
}

function resolveAll(collected: readonly Collected[], valueOf: (resolved: ResolvedReference) => string | null = (resolved) => resolved.value) {
  return resolveMdxReferenceEntries(collected.map((item) => item.entry)).map((resolved, index) => {
    const value = valueOf(resolved);
    return value && resolved.option ? { ...collected[index], value, label: resolved.option.label, componentName: resolved.option.componentName } : null;
  });
}

const present = <T>(item: T | null): item is T => item !== null;

function uniqueBy<T>(items: readonly T[], keyOf: (item: T) => string): T[] {
  const seen = new Set<string>();
  return items.filter((item) => {
    const key = keyOf(item);
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

/** The options of one frame over the whole text; `self` is the frame's own element. */
export function collectReferenceOptions(tree: Root, self: JsxElement | null, kinds: ReferenceKinds): ReferenceOptions {
  const inputs: Collected[] = [];
  const inputConditions: Collected[] = [];
  const sources: Collected[] = [];
  const data: Collected[] = [];
  const interactive: Collected[] = [];
  const fallbackCounts = new Map<string, number>();
  const withFallback = (name: string, properties: Record<string, unknown>): ReferenceProperties => {
    const reference = referenceProperties(properties);
    if (reference.id || reference.name || text(properties.componentId)) return reference;
    const number = (fallbackCounts.get(name) ?? 0) + 1;
    fallbackCounts.set(name, number);
    return { ...reference, __referenceValue: referenceFallbackValue(name, number) };
  };
  let key = 0;
  const add = (list: Collected[], element: JsxElement, componentName: string, reference: ReferenceProperties, properties: Record<string, unknown>) =>
    list.push({ entry: { key: String(key++), componentName, properties: reference }, element, properties });

  for (const element of jsxElementsOf(tree, self)) {
    const name = element.name!;
    const properties = attributesToProperties(element.attributes);
    if (isInputValueComponent(name)) {
      const reference = referenceProperties(properties);
      const variable = reference.name ? { ...reference, id: null } : reference;
      add(inputs, element, INPUT_REFERENCE, { ...variable, __referenceComponentName: name }, properties);
      add(inputConditions, element, INPUT_REFERENCE, { ...withFallback(name, properties), __referenceComponentName: name }, properties);
    } else if (isConditionalSourceComponent(name)) {
      add(sources, element, name, withFallback(name, properties), properties);
    }
    if (name === "Data") add(data, element, name, referenceProperties(properties), properties);
    if (isInteractiveComponent(name)) add(interactive, element, name, referenceProperties(properties), properties);
  }

  const conditionOptions = kinds.conditionOptions
    ? uniqueBy(
        [...resolveAll(inputConditions, inputValue), ...resolveAll(sources)].filter(present).map((item) => ({
          value: item.value,
          label: item.label,
          componentName: item.componentName,
          icon: getReferenceOptionIcon(item.componentName),
          element: item.element,
          fallback: !!item.entry.properties.__referenceValue,
        })),
        (option) => option.value,
      )
    : [];
  const inputVariables = kinds.inputVariables
    ? uniqueBy(
        resolveAll(inputs, inputValue)
          .filter(present)
          .map((item) => ({ componentName: item.componentName, label: item.label || item.value, name: item.value })),
        (variable) => variable.name,
      )
    : [];
  const elementOptions = (list: Collected[]) =>
    resolveAll(list)
      .filter(present)
      .map((item) => ({ value: item.value, label: item.label, componentName: item.componentName, properties: item.properties }));
  const options: ReferenceOptions = {
    conditionOptions,
    inputVariables,
    dataOptions: kinds.dataOptions ? elementOptions(data) : [],
    sourceComponentOptions: kinds.sourceComponentOptions ? elementOptions(interactive) : [],
  };
  return withoutSelf(options, self ? attributesToProperties(self.attributes) : {});
}

/** Options that name the component itself are no use to its own conditions or formulas. */
function withoutSelf(options: ReferenceOptions, selfProperties: Record<string, unknown>): ReferenceOptions {
  const own = new Set(["id", "name", "label", "prompt", "submit"].map((key) => text(selfProperties[key])).filter(present));
  return {
    ...options,
    conditionOptions: options.conditionOptions.filter((option) => !own.has(option.value)),
    inputVariables: options.inputVariables.filter((variable) => !own.has(variable.name)),
  };
}

/** A nested frame's options after those of the frame around it; repeated values are dropped. */
export function mergeReferenceOptions(outer: ReferenceOptions, inner: ReferenceOptions): ReferenceOptions {
  return {
    conditionOptions: uniqueBy([...outer.conditionOptions, ...inner.conditionOptions], (option) => option.value),
    dataOptions: uniqueBy([...outer.dataOptions, ...inner.dataOptions], (option) => option.value),
    inputVariables: uniqueBy([...outer.inputVariables, ...inner.inputVariables], (variable) => variable.name),
    sourceComponentOptions: uniqueBy([...outer.sourceComponentOptions, ...inner.sourceComponentOptions], (option) => option.value),
  };
}
