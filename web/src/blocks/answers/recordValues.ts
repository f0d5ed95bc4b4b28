import { __ } from "@/i18n/localisation";

// How stored values read in records: the same texts on the block and on the responses screen.

const blank = (text: string) => text.replace(/\s+/g, " ").trim();

function nonBlankText(value: unknown): string | null {
  return typeof value === "string" && value.trim() !== "" ? value : null;
}

/** One stored value as a short text; "-" for nothing. */
export function formatRecordValue(value: unknown): string {
  if (value === null || value === undefined || value === "") return "-";
  if (value === true) return __("Yes");
  if (value === false) return __("No");
  if (Array.isArray(value)) return value.length === 0 ? "-" : value.map(formatRecordValue).join(", ");
  if (typeof value === "object") {
    const object = value as Record<string, unknown>;
    const name = nonBlankText(object.name) ?? nonBlankText(object.originalName);
    if (name !== null) return name;
    if (object.mode === "draw" || Array.isArray(object.paths) || typeof object.text === "string") return __("Signature provided");
    return JSON.stringify(value);
  }
  return blank(String(value)) || "-";
}

/** A field name as words: split at case changes, spaces and punctuation, each word capitalised. */
export function startCase(name: string): string {
  return name
    .replace(/([\p{Ll}\p{N}])(\p{Lu})/gu, "$1 $2")
    .replace(/(\p{Lu})(\p{Lu}\p{Ll})/gu, "$1 $2")
    .split(/[^\p{L}\p{N}]+/u)
    .filter(Boolean)
    .map((word) => word.charAt(0).toLocaleUpperCase() + word.slice(1))
    .join(" ");
}
