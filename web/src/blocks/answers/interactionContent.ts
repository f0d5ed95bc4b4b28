import { decodeJsonText } from "@/data/jsonText";

// What the stored interactions of a document hold, read the same way wherever they are shown.

export const SUBMIT_INTERACTION_KIND = "submit";

/** An id ending so is a local placeholder the service has not stored yet. */
export const OPTIMISTIC_SUFFIX = "-optimistic";

export interface StoredInteraction {
  id: string;
  componentId?: string | null;
  content?: unknown;
  created?: string | null;
}

type ContentObject = Record<string, unknown>;

/** The content as an object: stored JSON text is read too; anything else is null. */
export function contentObject(content: unknown): ContentObject | null {
  const value = typeof content === "string" ? decodeJsonText(content) : content;
  return typeof value === "object" && value !== null && !Array.isArray(value) ? (value as ContentObject) : null;
}

export function isSubmitInteraction(content: unknown): boolean {
  return contentObject(content)?.kind === SUBMIT_INTERACTION_KIND;
}

/** The `values` of a submit record, else null. */
export function getSubmitInteractionValues(content: unknown): Record<string, unknown> | null {
  const object = contentObject(content);
  if (object?.kind !== SUBMIT_INTERACTION_KIND) return null;
  const values = object.values;
  return typeof values === "object" && values !== null && !Array.isArray(values) ? (values as Record<string, unknown>) : null;
}

/** A question's stored verdict, or undefined when the content is not a question answer. */
export function questionStatusOf(content: unknown): "CORRECT" | "WRONG" | null | undefined {
  const object = contentObject(content);
  if (!object || !("answer" in object) || !("status" in object)) return undefined;
  return object.status === "CORRECT" || object.status === "WRONG" ? object.status : null;
}

/** A poll vote's option position, or null when the content is not a vote. */
export function pollIndexOf(content: unknown): number | null {
  const object = contentObject(content);
  if (!object || Object.keys(object).length !== 1) return null;
  const index = object.index;
  return typeof index === "number" && Number.isInteger(index) && index >= 0 ? index : null;
}

/** The interactions of one component, newest first (a local placeholder is the newest). */
export function componentInteractions<T extends StoredInteraction>(nodes: readonly T[] | null | undefined, componentId: string | null): T[] {
  if (!componentId) return [];
  const createdAt = (item: T) => (item.id.endsWith(OPTIMISTIC_SUFFIX) ? Number.POSITIVE_INFINITY : Date.parse(item.created ?? "") || 0);
  return (nodes ?? [])
    .map((item, order) => ({ item, order }))
    .filter(({ item }) => item.componentId === componentId)
    .sort((a, b) => createdAt(b.item) - createdAt(a.item) || a.order - b.order)
    .map(({ item }) => item);
}
