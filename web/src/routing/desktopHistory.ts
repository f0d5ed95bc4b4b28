import { useEffect, useSyncExternalStore } from "react";

export const HISTORY_INDEX_KEY = "__velkoraDesktopHistoryIndex";

type HistoryState = Record<string, unknown> | null | undefined;

const isIndex = (value: unknown): value is number => Number.isInteger(value) && (value as number) >= 0;

function stampedIndex(state: unknown): number | undefined {
  const value = (state as HistoryState)?.[HISTORY_INDEX_KEY];
  return isIndex(value) ? value : undefined;
}

/** The position of a history entry: our stamp, else the router's own `idx`, else 0. */
export function readHistoryIndex(state: unknown): number {
  const stamped = stampedIndex(state);
  if (stamped !== undefined) return stamped;
  const idx = (state as HistoryState)?.idx;
  return isIndex(idx) ? idx : 0;
}

function stamp(state: unknown, index: number): Record<string, unknown> {
  const copy = state !== null && typeof state === "object" ? { ...(state as Record<string, unknown>) } : {};
  copy[HISTORY_INDEX_KEY] = index;
  return copy;
}

export interface DesktopHistorySnapshot {
  canGoBack: boolean;
  canGoForward: boolean;
}

interface HistoryRecord {
  currentIndex: number;
  maxIndex: number | undefined;
}

// The maximum belongs to the browser history object, outside the component tree: it survives remounts, and a
// reload (a new history object) forgets it.
const records = new WeakMap<History, HistoryRecord>();
const listeners = new Set<() => void>();
const serverSnapshot: DesktopHistorySnapshot = { canGoBack: false, canGoForward: false };
let published: DesktopHistorySnapshot = serverSnapshot;
let notifyScheduled = false;

function recordOf(history: History): HistoryRecord {
  let record = records.get(history);
  if (!record) {
    record = { currentIndex: readHistoryIndex(history.state), maxIndex: undefined };
    records.set(history, record);
  }
  return record;
}

function publish(record: HistoryRecord): void {
  const max = record.maxIndex ?? record.currentIndex;
  published = { canGoBack: record.currentIndex > 0, canGoForward: record.currentIndex < max };
  for (const listener of [...listeners]) listener();
}

// Several synchronisations in one turn make one update, at the end of the turn.
function synchronise(history: History, index: number, reset: boolean): void {
  const record = recordOf(history);
  record.currentIndex = index;
  record.maxIndex = reset ? index : Math.max(record.maxIndex ?? index, index);
  if (notifyScheduled) return;
  notifyScheduled = true;
  queueMicrotask(() => {
    notifyScheduled = false;
    publish(recordOf(history));
  });
}

/** The current entry's position, as the desktop history counts it. */
export function currentHistoryIndex(history: History = window.history): number {
  return recordOf(history).currentIndex;
}

/** Re-reads the current entry (after the URL was changed in place) and tells the subscribers. */
export function syncHistoryState(history: History = window.history): void {
  synchronise(history, stampedIndex(history.state) ?? recordOf(history).currentIndex, false);
}

export function subscribeToDesktopHistory(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

interface Installation {
  users: number;
  uninstall: () => void;
}
const installations = new WeakMap<Window, Installation>();

function install(win: Window): () => void {
  const history = win.history;
  const record = recordOf(history);
  if (stampedIndex(history.state) === undefined) {
    history.replaceState(stamp(history.state, record.currentIndex), "");
  }
  const originalPush = history.pushState;
  const originalReplace = history.replaceState;
  let active = true;

  const pushState: History["pushState"] = function (state, unused, url) {
    if (!active) return originalPush.call(history, state, unused, url);
    const index = recordOf(history).currentIndex + 1;
    originalPush.call(history, stamp(state, index), unused, url);
    synchronise(history, index, true);
  };
  const replaceState: History["replaceState"] = function (state, unused, url) {
    if (!active) return originalReplace.call(history, state, unused, url);
    const index = stampedIndex(state) ?? recordOf(history).currentIndex;
    originalReplace.call(history, stamp(state, index), unused, url);
    synchronise(history, index, false);
  };
  const onPopState = (event: PopStateEvent) => synchronise(history, readHistoryIndex(event.state), false);

  history.pushState = pushState;
  history.replaceState = replaceState;
  win.addEventListener("popstate", onPopState);
  publish(record);

  return () => {
    active = false;
    // Someone may have wrapped ours since (the page router does); then ours stays as a pass-through.
    if (history.pushState === pushState) history.pushState = originalPush;
    if (history.replaceState === replaceState) history.replaceState = originalReplace;
    win.removeEventListener("popstate", onPopState);
  };
}

/** Installs the history wrappers while at least one user is mounted. */
export function retainDesktopHistory(win: Window = window): () => void {
  let installation = installations.get(win);
  if (!installation) {
    installation = { users: 0, uninstall: install(win) };
    installations.set(win, installation);
  }
  installation.users += 1;
  const retained = installation;
  let released = false;
  return () => {
    if (released) return;
    released = true;
    retained.users -= 1;
    if (retained.users === 0) {
      retained.uninstall();
      installations.delete(win);
    }
  };
}

/** Back/forward availability of the title bar. */
export function useDesktopHistory(): DesktopHistorySnapshot & { syncHistoryState: () => void } {
  useEffect(() => retainDesktopHistory(), []);
  const snapshot = useSyncExternalStore(subscribeToDesktopHistory, () => published, () => serverSnapshot);
  return { ...snapshot, syncHistoryState };
}
