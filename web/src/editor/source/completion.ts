import {
  componentDefinitions,
  formatComponentProps,
  getComponentDefinition,
  type ComponentPropType,
} from "@/documents/model/componentDefinitions";

// What the source view offers while an author types component markup: component names after "<", and inside an
// unfinished opening tag the properties the tag does not have yet.

/** How far back from the caret a tag is looked for. */
export const COMPLETION_LOOK_BACK = 2000;

export type CompletionContext =
  | { kind: "component"; from: number; typed: string }
  | { kind: "property"; from: number; typed: string; componentName: string; written: string[] };

export interface CompletionItem {
  label: string;
  detail: string;
  info: string;
  type: "class" | "function" | "property";
  /** The text that replaces what was typed, and where the caret goes in it. */
  apply: string;
  caret: number;
}

const componentTag = /^<\/?([A-Za-z][\w.]*)?$/;
const openingTag = /^<([A-Za-z][\w.]*)(\s[\s\S]*)$/;

/** The attribute names of a tag's body, and whether its end stands inside quotes or braces. */
function scanAttributes(body: string): { names: string[]; open: boolean } {
  const names: string[] = [];
  let quote: string | null = null;
  let depth = 0;
  let word = "";
  const endWord = () => {
    if (word) names.push(word);
    word = "";
  };
  for (const char of body) {
    if (quote) {
      if (char === quote) quote = null;
    } else if (depth > 0) {
      if (char === "{") depth++;
      else if (char === "}") depth--;
    } else if (char === '"' || char === "'") {
      endWord();
      quote = char;
    } else if (char === "{") {
      endWord();
      depth = 1;
    } else if (/[\w:-]/.test(char)) word += char;
    else endWord();
  }
  if (word) names.push(word);
  return { names, open: quote !== null || depth > 0 };
}

/** Where the caret stands in terms of completion; `position` is the caret's offset in `text`. */
export function findCompletionContext(text: string, position: number): CompletionContext | null {
  const start = Math.max(0, position - COMPLETION_LOOK_BACK);
  const before = text.slice(start, position);
  const lt = before.lastIndexOf("<");
  if (lt < 0) return null;
  const tail = before.slice(lt);
  if (tail.includes(">") || before.lastIndexOf("<!--") > before.lastIndexOf("-->")) return null;
  const name = componentTag.exec(tail);
  if (name) {
    const typed = name[1] ?? "";
    return { kind: "component", from: position - typed.length, typed };
  }
  const tag = openingTag.exec(tail);
  if (!tag || !getComponentDefinition(tag[1])) return null;
  const body = tag[2];
  const typed = /(?:^|\s)([A-Za-z]*)$/.exec(body);
  if (!typed) return null;
  const scanned = scanAttributes(body.slice(0, body.length - typed[1].length));
  if (scanned.open) return null;
  return { kind: "property", from: position - typed[1].length, typed: typed[1], componentName: tag[1], written: scanned.names };
}

const byName = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

function componentCompletions(typed: string): CompletionItem[] {
  const prefix = typed.toLowerCase();
  return componentDefinitions
    .filter((definition) => definition.name.toLowerCase().startsWith(prefix))
    .sort((a, b) => byName(a.name, b.name))
    .map((definition) => {
      const children = definition.childrenDescription;
      return {
        label: definition.name,
        detail: children ? `children: ${children}` : "MDX component",
        info: `Props: ${formatComponentProps(definition)}${children ? `\nChildren: ${children}` : ""}`,
        type: definition.hasChildren || definition.hasContent ? "class" : "function",
        apply: definition.name,
        caret: definition.name.length,
      };
    });
}

const emptyValue: Readonly<Record<ComponentPropType, string>> = { boolean: "{true}", number: "{}", expression: "{}", string: '""' };

function propertyCompletions(componentName: string, typed: string, written: readonly string[]): CompletionItem[] {
  const definition = getComponentDefinition(componentName);
  if (!definition) return [];
  return definition.props
    .filter((prop) => prop.name.startsWith(typed) && !written.includes(prop.name))
    .map((prop) => {
      const value = emptyValue[prop.type];
      const apply = `${prop.name}=${value}`;
      return {
        label: prop.name,
        detail: prop.type,
        info: `${componentName} prop`,
        type: "property",
        apply,
        // Between the quotes or braces, ready for the value; after a flag, which is already complete.
        caret: prop.type === "boolean" ? apply.length : apply.length - 1,
      };
    });
}

export function completionsFor(context: CompletionContext): CompletionItem[] {
  return context.kind === "component" ? componentCompletions(context.typed) : propertyCompletions(context.componentName, context.typed, context.written);
}
