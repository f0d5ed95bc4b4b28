import { isSubmitInteraction, OPTIMISTIC_SUFFIX, SUBMIT_INTERACTION_KIND } from "./interactionContent";

// A Submit block's stored records: interactions of the reader with the Submit's name as component id and
// content {kind "submit", values}. Every press creates a new record; records are never updated.

export type SubmitValues = Record<string, unknown>;

export interface SubmitContent {
  kind: typeof SUBMIT_INTERACTION_KIND;
  values: SubmitValues;
}

export interface SubmitRecord {
  id: string;
  componentId?: string | null;
  userId?: string | null;
  created?: string | null;
  content?: unknown;
}

/** Every name of the scope with its value, or null when unset. */
export function collectSubmitValues(scope: readonly string[], values: Readonly<Record<string, unknown>>): SubmitValues {
  return Object.fromEntries(scope.map((name) => [name, values[name] ?? null]));
}

export const isPlaceholderRecord = (record: SubmitRecord): boolean => record.id.endsWith(OPTIMISTIC_SUFFIX);

export const optimisticSubmitId = (docId: string, componentId: string): string => `${docId}:${componentId}${OPTIMISTIC_SUFFIX}`;

/** The records of one component, newest first (a record without a creation time is the newest). */
export function componentRecords(interactions: readonly SubmitRecord[], componentId: string): SubmitRecord[] {
  const created = (record: SubmitRecord) => (record.created ? Date.parse(record.created) : Infinity);
  return interactions
    .filter((record) => record.componentId === componentId)
    .map((record, index) => ({ record, index }))
    .sort((a, b) => created(b.record) - created(a.record) || a.index - b.index)
    .map(({ record }) => record);
}

export interface SubmitView {
  /** The record the form stands for, if any. */
  current: SubmitRecord | null;
  /** The rows: every submit record, a newer local record not yet stored first. */
  rows: SubmitRecord[];
}

/**
 * The current record and the rows of a Submit. A record created in this view wins; records set aside ("Start
 * new", deletion) are not current for this view.
 */
export function submitView(stored: readonly SubmitRecord[], local: SubmitRecord | null, setAside: ReadonlySet<string>): SubmitView {
  // While this view's own placeholder stands for the record being stored, the cache's optimistic copy of the same
  // request is not a second row.
  const records = stored.filter((record) => isSubmitInteraction(record.content) && !(local && isPlaceholderRecord(local) && isPlaceholderRecord(record)));
  const first = stored[0];
  const serverCurrent = first && isSubmitInteraction(first.content) && !setAside.has(first.id) ? first : null;
  const current = local ?? serverCurrent;
  const rows = local && !records.some((record) => record.id === local.id) ? [local, ...records] : records;
  return { current, rows };
}

/** Whether a current record is loaded into the form: stored, not loaded before, and no field has a draft. */
export function shouldLoadRecord(current: SubmitRecord | null, loaded: ReadonlySet<string>, scopeHasDraft: boolean): current is SubmitRecord {
  return !!current && !isPlaceholderRecord(current) && !loaded.has(current.id) && !scopeHasDraft;
}
