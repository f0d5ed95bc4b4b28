// The reader's unfinished work in one document, kept as the content of one hidden interaction of the reader.

export const PROGRESS_COMPONENT_ID = "__velkora_runtime__";
const DOC_RUNTIME_KIND = "docRuntime";

export type StateObject = Record<string, unknown>;

export interface DocRuntimeRecord {
  kind: typeof DOC_RUNTIME_KIND;
  version: number;
  updatedAt: string | null;
  drafts: Record<string, unknown>;
  components: Record<string, StateObject>;
  navigation: Record<string, unknown>;
}

export interface ProgressInteraction {
  id: string;
  docId?: string | null;
  componentId?: string | null;
  content?: unknown;
  userId?: string | null;
  private?: boolean | null;
  created?: string | null;
}

export function createEmptyRecord(): DocRuntimeRecord {
  return { kind: DOC_RUNTIME_KIND, version: 1, updatedAt: null, drafts: {}, components: {}, navigation: {} };
}

function isPlainObject(value: unknown): value is Record<string, unknown> {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return false;
  const prototype = Object.getPrototypeOf(value);
  return prototype === Object.prototype || prototype === null;
}

/** Interaction contents arrive as JSON values or as their JSON text. */
function contentValue(content: unknown): unknown {
  if (typeof content !== "string") return content;
  try {
    return JSON.parse(content);
  } catch {
    return null;
  }
}

function isDocRuntimeContent(content: unknown): boolean {
  const value = contentValue(content);
  return isPlainObject(value) && value.kind === DOC_RUNTIME_KIND;
}

/** A stored value as a record; anything unreadable reads as empty, field by field. */
export function readDocRuntimeRecord(content: unknown): DocRuntimeRecord {
  const value = contentValue(content);
  if (!isPlainObject(value) || value.kind !== DOC_RUNTIME_KIND) return createEmptyRecord();
  return {
    kind: DOC_RUNTIME_KIND,
    version: typeof value.version === "number" ? value.version : 1,
    updatedAt: typeof value.updatedAt === "string" ? value.updatedAt : null,
    drafts: isPlainObject(value.drafts) ? value.drafts : {},
    components: isPlainObject(value.components) ? (value.components as Record<string, StateObject>) : {},
    navigation: isPlainObject(value.navigation) ? value.navigation : {},
  };
}

/** Milliseconds of a record's last change; 0 when unreadable. */
function recordTime(record: DocRuntimeRecord): number {
  const time = record.updatedAt === null ? NaN : Date.parse(record.updatedAt);
  return Number.isFinite(time) ? time : 0;
}

/** The later of the two records; on a tie the local one stays. */
export function newerRecord(local: DocRuntimeRecord, server: DocRuntimeRecord): DocRuntimeRecord {
  return recordTime(server) > recordTime(local) ? server : local;
}

export function sameRecordContent(a: DocRuntimeRecord, b: DocRuntimeRecord): boolean {
  return JSON.stringify({ ...a, updatedAt: null }) === JSON.stringify({ ...b, updatedAt: null });
}

export const isUnsavedId = (id: string) => id.endsWith("-optimistic");

/** The reader's progress interaction among a document's viewer interactions. */
export function findProgressInteraction(interactions: readonly ProgressInteraction[] | null | undefined): ProgressInteraction | null {
  return interactions?.find((interaction) => interaction.componentId === PROGRESS_COMPONENT_ID && isDocRuntimeContent(interaction.content)) ?? null;
}

const isBlank = (value: unknown) => value === null || value === "" || (Array.isArray(value) && value.length === 0);

/**
 * The record with the form's values folded into its drafts: every registered field with a value, when the drafts
 * already hold it or the value is not empty.
 */
export function foldFormValues(
  record: DocRuntimeRecord,
  componentOrder: readonly string[],
  values: Readonly<Record<string, unknown>>,
  now: Date,
): DocRuntimeRecord {
  let drafts = record.drafts;
  for (const name of componentOrder) {
    const value = values[name];
    if (value === undefined) continue;
    if (!Object.hasOwn(drafts, name) && isBlank(value)) continue;
    if (JSON.stringify(drafts[name]) === JSON.stringify(value)) continue;
    drafts = { ...drafts, [name]: value };
  }
  return drafts === record.drafts ? record : { ...record, drafts, updatedAt: now.toISOString() };
}

const SAVE_DEBOUNCE_MS = 2000;
const SAVE_MAX_WAIT_MS = 15000;

/** Two seconds after the last change, but never later than 15 seconds after the first unsaved one. */
export function progressSaveDelay(now: number, firstPendingAt: number): number {
  return Math.max(0, Math.min(SAVE_DEBOUNCE_MS, SAVE_MAX_WAIT_MS - (now - firstPendingAt)));
}

/**
 * A change reaches the cached lists this much later, once for a burst: each write redraws the views of the
 * document, which on every key made typing lag behind the keyboard.
 */
export const CACHE_WRITE_DELAY_MS = 400;

const SAVE_RETRY_MAX_MS = 60000;

/** A failing save is tried again later each time: 2, 4, 8 ... seconds, at most a minute apart. */
export function progressRetryDelay(failures: number): number {
  return Math.min(SAVE_RETRY_MAX_MS, SAVE_DEBOUNCE_MS * 2 ** Math.max(0, failures - 1));
}
