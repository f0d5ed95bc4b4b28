import camelCase from "lodash/camelCase";

// Reference names let conditions, formulas, charts and stored answers point at a document's components. Names are
// derived from what the author wrote (id, label, prompt, …) and numbered when two components would share one.

export interface ReferenceProperties {
  id?: string | null;
  label?: string | null;
  name?: string | null;
  prompt?: string | null;
  submit?: string | null;
  __referenceComponentName?: string;
  __referenceValue?: string;
}

export interface ReferenceEntry {
  key: string;
  /** A catalogue name, "Input" for a field known by its label, or "Table". */
  componentName: string;
  properties: ReferenceProperties;
}

export interface ReferenceOption {
  componentName: string;
  label: string;
  value: string;
}

export interface ResolvedReference {
  entry: ReferenceEntry;
  value: string | null;
  option: ReferenceOption | null;
}

export const INPUT_REFERENCE = "Input";

const untitledLabels: Readonly<Record<string, string>> = {
  Board: "Untitled board",
  Calendar: "Untitled calendar",
  Booking: "Untitled booking",
  Submit: "Untitled form",
  Steps: "Untitled form",
  Payment: "Untitled payment",
  Poll: "Untitled poll",
  Timer: "Untitled timer",
  "Question.Select": "Untitled question",
  "Question.Open": "Untitled question",
  "Question.Match": "Untitled question",
  "Question.Fill": "Untitled question",
  "Question.Sort": "Untitled question",
  "Question.Voice": "Untitled question",
  "Input.Text": "Untitled short answer field",
  "Input.TextArea": "Untitled long answer field",
  "Input.Select": "Untitled choice field",
  "Input.Dropdown": "Untitled dropdown field",
  "Input.Checklist": "Untitled checklist field",
  "Input.Date": "Untitled date field",
  "Input.DateTime": "Untitled date and time field",
  "Input.Slider": "Untitled slider field",
  "Input.Counter": "Untitled counter field",
  "Input.Number": "Untitled number field",
  "Input.Rating": "Untitled rating field",
  "Input.Signature": "Untitled signature field",
  "Input.Color": "Untitled color field",
  "Input.Upload": "Untitled upload field",
  [INPUT_REFERENCE]: "Untitled field",
};

function getUntitledLabel(componentName: string): string {
  return untitledLabels[componentName] ?? "Untitled component";
}

export const isInputValueComponent = (componentName: string) => componentName.startsWith("Input.");

/** Camel case of a text: "First name" → "firstName". */
export function formatInputReferenceValue(text: string): string {
  return camelCase(text);
}

const present = (value: string | null | undefined): value is string => typeof value === "string" && value !== "";

function firstPresent(...values: Array<string | null | undefined>): string | null {
  return values.find(present) ?? null;
}

/** The name a reference would have before numbering. */
export function getReferenceBaseValue({ componentName, properties: p }: Pick<ReferenceEntry, "componentName" | "properties">): string | null {
  if (componentName === INPUT_REFERENCE) return firstPresent(p.name, p.id, p.__referenceValue, p.label);
  if (componentName === "Data") return firstPresent(p.label, p.id);
  return firstPresent(p.id, p.__referenceValue, p.label, p.prompt, p.submit, p.name);
}

/** The first text an author gave a component; the name it goes by when there is no form state to number it. */
export function getMdxReferenceId(properties: ReferenceProperties): string | null {
  return firstPresent(properties.id, properties.label, properties.prompt, properties.submit, properties.name);
}

export interface ResolveOptions {
  formatResolvedValue?: (value: string) => string;
}

function countingNumberer() {
  const counts = new Map<string, number>();
  return (text: string) => {
    const count = (counts.get(text) ?? 0) + 1;
    counts.set(text, count);
    return count > 1 ? `${text} ${count}` : text;
  };
}

export function resolveMdxReferenceEntries(entries: readonly ReferenceEntry[], { formatResolvedValue }: ResolveOptions = {}): ResolvedReference[] {
  const numberTitle = countingNumberer();
  const numberValue = countingNumberer();
  return entries.map((entry) => {
    const p = entry.properties;
    const displayName = p.__referenceComponentName ?? entry.componentName;
    const title = numberTitle(firstPresent(p.label, p.prompt, p.submit) ?? getUntitledLabel(displayName));
    const base = getReferenceBaseValue(entry);
    const numbered = base === null ? null : numberValue(base);
    let value: string | null;
    if (present(p.id)) value = p.id;
    else if (numbered === null) value = null;
    else value = formatResolvedValue ? formatResolvedValue(numbered) : numbered;
    return { entry, value, option: value === null ? null : { componentName: displayName, label: title, value } };
  });
}

/** "Input" references are numbered among themselves; all others together. */
export function getScopedMdxReferenceEntries(entries: readonly ReferenceEntry[], componentName: string): ReferenceEntry[] {
  const inputScope = componentName === INPUT_REFERENCE;
  return entries.filter((entry) => (entry.componentName === INPUT_REFERENCE) === inputScope);
}

export function resolveOptionsFor(componentName: string): ResolveOptions {
  return componentName === INPUT_REFERENCE ? { formatResolvedValue: formatInputReferenceValue } : {};
}

/** The name `target` gets among `entries`: it takes the place of the entry with its key, or joins at the end. */
export function resolveProjectedMdxReferenceValue(
  entries: readonly ReferenceEntry[],
  target: Omit<ReferenceEntry, "key"> & { key?: string },
  options: ResolveOptions = {},
): string | null {
  if (!target.key) return getReferenceBaseValue(target);
  const projected = target as ReferenceEntry;
  const index = entries.findIndex((entry) => entry.key === projected.key);
  const list = index < 0 ? [...entries, projected] : entries.map((entry, at) => (at === index ? projected : entry));
  return resolveMdxReferenceEntries(list, options).find((resolved) => resolved.entry === projected)?.value ?? null;
}

/** The options every reference offers to pickers, each scope resolved by its own rule. */
export function getMdxReferenceResolutionOptions(entries: readonly ReferenceEntry[]): ReferenceOption[] {
  return [INPUT_REFERENCE, "component"].flatMap((scope) =>
    resolveMdxReferenceEntries(getScopedMdxReferenceEntries(entries, scope), resolveOptionsFor(scope))
      .map((resolved) => resolved.option)
      .filter((option): option is ReferenceOption => option !== null),
  );
}

/** The keys under which a condition, formula or chart looks a reference text up, in order. */
export function getMdxReferenceLookupKeys(text: string): string[] {
  const keys = [text, formatInputReferenceValue(text)].filter((key) => key !== "");
  return [...new Set(keys)];
}

const INTERACTION_ID_LIMIT = 36;

/** A 32-bit text hash (times 33, exclusive-or each code point) in base 36. */
export function hashReferenceText(text: string): string {
  let hash = 5381;
  for (let index = 0; index < text.length; index++) hash = Math.imul(hash, 33) ^ text.codePointAt(index)!;
  return (hash >>> 0).toString(36);
}

/** The id under which an answer block stores its interactions: its name, hashed when too long for the service. */
export function getInteractionComponentId(componentName: string, resolvedName: string): string {
  if (resolvedName.length <= INTERACTION_ID_LIMIT) return resolvedName;
  return `component_${hashReferenceText(`${componentName}:${resolvedName}`)}`;
}
