// The editor owns what the author types; the host's value wins only when it really changed from outside.

export interface ValueSyncState {
  /** The last text reported to the host. */
  lastEmitted: string | null;
  /** The last text loaded from the host. */
  lastSynced: string | null;
  /** The editor's own text when a change from outside arrived while the author was typing. */
  pending: string | null;
}

export const initialValueSync: ValueSyncState = { lastEmitted: null, lastSynced: null, pending: null };

export interface SyncRequest {
  value: string;
  editorText: string;
  focused: boolean;
  /** Given when another text was opened, and at blur. */
  mayOverwriteFocused: boolean;
}

export interface SyncOutcome {
  state: ValueSyncState;
  /** The text to load into the editor, or null to leave it. */
  load: string | null;
}

export function synchroniseValue(state: ValueSyncState, { value, editorText, focused, mayOverwriteFocused }: SyncRequest): SyncOutcome {
  if (value === state.lastEmitted) return { state: { ...state, pending: null, lastSynced: value }, load: null };
  if (value === state.lastSynced) return { state: { ...state, pending: null }, load: null };
  if (value === editorText) return { state: { lastEmitted: value, lastSynced: value, pending: null }, load: null };
  if (!mayOverwriteFocused && focused) return { state: { ...state, pending: state.pending ?? editorText }, load: null };
  if (mayOverwriteFocused && state.pending !== null && state.pending !== editorText) return { state: { ...state, pending: null }, load: null };
  return { state: { lastEmitted: value, lastSynced: value, pending: null }, load: value };
}

/** Whether an edit is reported: only a text other than the last one reported. */
export function reportEdit(state: ValueSyncState, text: string): { state: ValueSyncState; report: boolean } {
  if (text === state.lastEmitted) return { state, report: false };
  return { state: { ...state, lastEmitted: text }, report: true };
}
