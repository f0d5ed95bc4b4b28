// The attributes a component is inserted with.
import { ulid } from "ulid";
import { isInteractiveComponent } from "@/editor/picker/componentCategories";

export interface InsertionContext {
  newId: () => string;
  timeZone: () => string | undefined;
}

const systemInsertionContext: InsertionContext = {
  newId: ulid,
  timeZone: () => {
    try {
      return Intl.DateTimeFormat().resolvedOptions().timeZone;
    } catch {
      return undefined;
    }
  },
};

const isEmpty = (value: unknown) => value === undefined || value === null || value === "";

function asText(value: unknown): string {
  return typeof value === "string" ? value : typeof value === "object" && value !== null ? JSON.stringify(value) : String(value);
}

/** Every property as text, with the identifiers and defaults a board and a calendar need from the start. */
export function insertionAttributes(componentName: string, props: Record<string, unknown>, context: InsertionContext = systemInsertionContext): Record<string, string> {
  const values: Record<string, unknown> = { ...props };
  if (componentName === "Board" || componentName === "Calendar") {
    if (isEmpty(values.id)) values.id = context.newId();
  }
  if (componentName === "Board" && isEmpty(values.contributions)) values.contributions = "author";
  if (componentName === "Calendar") {
    if (isEmpty(values.timezone)) values.timezone = context.timeZone() || "UTC";
    if (isEmpty(values.contributions)) values.contributions = "off";
  }
  return Object.fromEntries(Object.entries(values).filter(([, value]) => value !== undefined).map(([name, value]) => [name, asText(value)]));
}

export interface InsertComponentRequest {
  type: "updateComponent";
  componentName: string;
  props: Record<string, unknown>;
}

/**
 * The request the picker sends for an entry. An interactive component gets its `id` now, so that the answers readers
 * store stay attached to it when its prompt or label changes later.
 */
export function pickerInsertRequest(componentName: string, context: InsertionContext = systemInsertionContext): InsertComponentRequest {
  return { type: "updateComponent", componentName, props: isInteractiveComponent(componentName) ? { id: context.newId() } : {} };
}
