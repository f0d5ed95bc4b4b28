import { __ } from "@/i18n/localisation";
import type { DocumentFormStore } from "./formStore";

function isEmptyValue(value: unknown): boolean {
  if (value === null || value === undefined) return true;
  if (typeof value === "string") return value.trim() === "";
  return Array.isArray(value) && value.length === 0;
}

export interface RequiredFieldsCheck {
  fieldNames: readonly string[];
  required: Readonly<Record<string, boolean>>;
  setError: (name: string, error: string | null) => void;
  values: Readonly<Record<string, unknown>>;
}

/** Marks every required listed field that is empty; true when none is. */
export function validateRequiredFields({ fieldNames, required, setError, values }: RequiredFieldsCheck): boolean {
  let valid = true;
  for (const name of fieldNames) {
    const failed = required[name] === true && isEmptyValue(values[name]);
    if (failed) valid = false;
    setError(name, failed ? __("This field is required") : null);
  }
  return valid;
}

/** Validates the fields of a Submit or a step; when one fails, the closed panes around the first failing one open. */
export function validateFieldScope(store: DocumentFormStore, fieldNames: readonly string[]): boolean {
  const { required, values } = store.getSnapshot();
  const valid = validateRequiredFields({ fieldNames, required, values, setError: store.setError });
  if (!valid) store.revealFirstError(fieldNames);
  return valid;
}
