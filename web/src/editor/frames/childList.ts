// The items of a container component (the steps of a Steps, the tabs of a Tabs…) as its frame edits them: each
// item carries a runtime identifier while the frame is open, so its editor follows it through moves. The
// identifier is never written into the text.
import type { MdxJsxFlowElement } from "mdast-util-mdx";
import type { ComponentDefinition } from "@/documents/model/componentDefinitions";
import { attributesToProperties, propertiesToAttributes } from "./attributes";
import { moveBySteps, moveToIndex } from "./moves";

export type ChildElement = MdxJsxFlowElement & { _uid?: string };
type Child = MdxJsxFlowElement["children"][number];

/** A fresh identifier: the platform's random UUID, else one made of the time and a random fraction. */
export function newChildUid(): string {
  if (typeof crypto !== "undefined" && typeof crypto.randomUUID === "function") return crypto.randomUUID();
  return `uid_${Date.now().toString(36)}_${Math.random().toString(36).slice(2)}`;
}

const isItem = (child: Child): child is ChildElement => child.type === "mdxJsxFlowElement";

/** Whether a component's children are its own items, listed one by one, rather than free text. */
export const listsItems = (definition: ComponentDefinition | null): definition is ComponentDefinition =>
  !!definition && definition.hasChildren && childName(definition) === `${definition.name}.Item`;

/** The name of a container's new item. */
const childName = (definition: ComponentDefinition) => definition.defaultChild ?? `${definition.name}.Item`;

export const itemsOf = (element: MdxJsxFlowElement): ChildElement[] => element.children.filter(isItem);

/** The children with the item places filled by `items` in order: fewer items drop places, more are appended. */
function withItems(children: readonly Child[], items: readonly ChildElement[]): Child[] {
  let next = 0;
  const placed = children.flatMap((child) => (isItem(child) ? (next < items.length ? [items[next++]] : []) : [child]));
  return [...placed, ...items.slice(next)];
}

const withItemList = (element: MdxJsxFlowElement, items: readonly ChildElement[]): MdxJsxFlowElement => ({ ...element, children: withItems(element.children, items) });

const newItem = (definition: ComponentDefinition, attributes: MdxJsxFlowElement["attributes"] = []): ChildElement => ({
  type: "mdxJsxFlowElement",
  name: childName(definition),
  attributes,
  children: [],
  _uid: newChildUid(),
});

/**
 * The element as an open frame holds it: every item with an identifier, and one new item when there is none;
 * null when it already is so.
 */
export function openedElement(element: MdxJsxFlowElement, definition: ComponentDefinition): MdxJsxFlowElement | null {
  const items = itemsOf(element);
  if (items.length === 0) return withItemList(element, [newItem(definition)]);
  if (items.every((item) => item._uid)) return null;
  return withItemList(
    element,
    items.map((item) => (item._uid ? item : { ...item, _uid: newChildUid() })),
  );
}

/** Where an item is: by its identifier, else at its position among the items. */
export function findItem(element: MdxJsxFlowElement, uid: string | undefined, index: number): ChildElement | undefined {
  const items = itemsOf(element);
  return items.find((item) => uid !== undefined && item._uid === uid) ?? items[index];
}

/** A change of the item list; null when nothing changes. */
export type ItemChange =
  | { kind: "add"; properties?: unknown; uid: string }
  | { kind: "move"; index: number; steps: number }
  | { kind: "moveTo"; index: number; to: number }
  | { kind: "delete"; index: number }
  | { kind: "label"; index: number; label: string };

const isEvent = (value: object) => (typeof Event !== "undefined" && value instanceof Event) || "nativeEvent" in value;
const isRecord = (value: unknown): value is Record<string, unknown> => !!value && typeof value === "object" && !Array.isArray(value) && !isEvent(value);

/** The properties a new item starts with: a record only (an event or a list counts as none); a label only where items have one. */
function addedProperties(properties: unknown, definition: ComponentDefinition): Record<string, unknown> {
  if (!isRecord(properties)) return {};
  const { label, ...rest } = properties;
  return definition.labeledChildren && label !== undefined ? { label, ...rest } : rest;
}

export function changedItems(element: MdxJsxFlowElement, definition: ComponentDefinition, change: ItemChange): MdxJsxFlowElement | null {
  const items = itemsOf(element);
  switch (change.kind) {
    case "add":
      return withItemList(element, [...items, { ...newItem(definition, propertiesToAttributes(addedProperties(change.properties, definition))), _uid: change.uid }]);
    case "move":
    case "moveTo": {
      const order = change.kind === "move" ? moveBySteps(items, change.index, change.steps) : moveToIndex(items, change.index, change.to);
      return order ? withItemList(element, order) : null;
    }
    case "delete":
      return change.index >= 0 && change.index < items.length ? withItemList(element, items.filter((_, at) => at !== change.index)) : null;
    case "label": {
      const item = items[change.index];
      if (!item) return null;
      const attributes = propertiesToAttributes({ ...attributesToProperties(item.attributes), label: change.label }, item.attributes);
      return withItemList(element, items.map((other, at) => (at === change.index ? { ...item, attributes } : other)));
    }
  }
}
