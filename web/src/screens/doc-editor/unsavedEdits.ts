// An edit whose save a reload cut off, kept for the next editor of the same document in this run of the program
// (session storage ends with the program), which saves it.
import { webStore } from "@/data/storage/storageAdapters";
import type { DocFormValues } from "./docFormModel";

const KEY_PREFIX = "velkora.doc-editor.unsaved:";

interface KeptEdit {
  values: DocFormValues;
  /** The document's `modified` time on the service when the edit was kept. */
  base: string | null;
}

/** Keeps the form's values of a document that is being left before its save could finish. */
export function keepUnsavedEdit(docId: string, values: DocFormValues, base: string | null | undefined): void {
  const kept: KeptEdit = { values, base: base ?? null };
  try {
    webStore("sessionStorage")?.setItem(KEY_PREFIX + docId, JSON.stringify(kept));
  } catch {
    // Storage is full or refused: the page is left as it would be without a kept edit.
  }
}

/**
 * The values kept for a document, unless the service's copy has changed since they were kept (then the service's
 * copy is newer than what the author last saw, and it wins).
 */
export function readUnsavedEdit(docId: string, modified: string | null | undefined): DocFormValues | null {
  const text = webStore("sessionStorage")?.getItem(KEY_PREFIX + docId);
  if (text === null || text === undefined) return null;
  let kept: KeptEdit;
  try {
    kept = JSON.parse(text) as KeptEdit;
  } catch {
    return null;
  }
  if (!kept?.values || Date.parse(modified ?? "") > Date.parse(kept.base ?? "")) return null;
  return kept.values;
}

/** Forgets the kept values of a document once an editor has taken them in. */
export function forgetUnsavedEdit(docId: string): void {
  webStore("sessionStorage")?.removeItem(KEY_PREFIX + docId);
}
