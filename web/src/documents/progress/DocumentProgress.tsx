"use client";

import { createContext, useContext, useEffect, useMemo, useState, useSyncExternalStore, type ReactNode } from "react";
import { finishBeforeWindowCloses } from "@/desktop/windowClose";
import { useDocumentFormStore } from "@/documents/form/DocumentFormState";
import { findProgressInteraction, type DocRuntimeRecord, type ProgressInteraction, type StateObject } from "./docRuntimeRecord";
import { DocumentProgressPersistenceContext } from "./progressPersistence";
import { createProgressKeeper, type ProgressKeeper, type RecordUpdate } from "./progressKeeper";

interface ProgressDocument {
  id?: string | null;
  viewerInteractions?: { nodes?: readonly ProgressInteraction[] | null } | null;
}

export type ComponentStateUpdate = StateObject | ((state: StateObject | null) => StateObject);

export interface DocumentProgress {
  getComponentState(key: string): StateObject | null;
  setComponentState(key: string, update: ComponentStateUpdate): void;
  getDraftValue(name: string): unknown;
  saveDraftValue(name: string, value: unknown): void;
  getNavigationState(key: string): unknown;
  setNavigationState(key: string, value: unknown): void;
  updateRuntime(update: RecordUpdate, options?: { flush?: boolean }): void;
}

interface ProgressContextValue {
  keeper: ProgressKeeper;
  progress: DocumentProgress;
}

const DocumentProgressContext = createContext<ProgressContextValue | null>(null);

const mergeComponentState = (key: string, update: ComponentStateUpdate) => (record: DocRuntimeRecord): DocRuntimeRecord => {
  const current = record.components[key] ?? null;
  const fields = typeof update === "function" ? update(current) : update;
  return { ...record, components: { ...record.components, [key]: { ...current, ...fields } } };
};

function progressOf(keeper: ProgressKeeper): DocumentProgress {
  return {
    getComponentState: (key) => keeper.getRecord().components[key] ?? null,
    setComponentState: (key, update) => keeper.update(mergeComponentState(key, update), { flush: true }),
    getDraftValue: (name) => keeper.getRecord().drafts[name],
    saveDraftValue: (name, value) => keeper.update((record) => ({ ...record, drafts: { ...record.drafts, [name]: value } })),
    getNavigationState: (key) => keeper.getRecord().navigation[key],
    setNavigationState: (key, value) =>
      keeper.update((record) => ({ ...record, navigation: { ...record.navigation, [key]: value } }), { flush: true }),
    updateRuntime: (update, options) => keeper.update(update, options),
  };
}

export interface DocumentProgressProviderProps {
  doc: ProgressDocument | null | undefined;
  /** False in preview mode: the record then lives only in the view. */
  persistenceEnabled: boolean;
  children: ReactNode;
}

export function DocumentProgressProvider({ doc, persistenceEnabled, children }: DocumentProgressProviderProps) {
  const docId = doc?.id ?? null;
  const serverCopy = findProgressInteraction(doc?.viewerInteractions?.nodes);
  const persistence = useContext(DocumentProgressPersistenceContext);
  const formStore = useDocumentFormStore();
  // A new keeper for each document, started from its server copy.
  // Later server copies reach the keeper through receiveServerCopy.
  // eslint-disable-next-line react-hooks/exhaustive-deps -- only the first server copy starts a keeper.
  const keeper = useMemo(() => createProgressKeeper(docId, serverCopy), [docId]);

  useEffect(() => {
    keeper.configure({ enabled: persistenceEnabled, persistence, formStore });
  }, [keeper, persistenceEnabled, persistence, formStore]);

  // Going away, closing the window or moving to another document first saves what is pending for this one; the
  // window waits for that to finish.
  useEffect(() => {
    keeper.resume();
    const stopWaiting = finishBeforeWindowCloses(() => keeper.flush());
    const onVisibility = () => {
      if (document.visibilityState === "hidden") void keeper.flush();
    };
    const onUnload = () => void keeper.flush();
    document.addEventListener("visibilitychange", onVisibility);
    window.addEventListener("beforeunload", onUnload);
    return () => {
      stopWaiting();
      document.removeEventListener("visibilitychange", onVisibility);
      window.removeEventListener("beforeunload", onUnload);
      void keeper.flush();
      keeper.suspend();
    };
  }, [keeper]);

  useEffect(() => keeper.receiveServerCopy(serverCopy), [keeper, serverCopy]);

  // Drafts reach the form only with a record from outside. Writing the reader's own drafts back on every change
  // redrew every field once more for each key, and could put an older value into the field being typed in.
  const arrivals = useSyncExternalStore(keeper.subscribe, keeper.getArrivals, keeper.getArrivals);
  useEffect(() => {
    const drafts = keeper.getRecord().drafts;
    if (formStore && Object.keys(drafts).length > 0) formStore.populateValues(drafts);
  }, [formStore, keeper, arrivals]);

  const value = useMemo(() => ({ keeper, progress: progressOf(keeper) }), [keeper]);
  return <DocumentProgressContext.Provider value={value}>{children}</DocumentProgressContext.Provider>;
}

const PROGRESS_OUTSIDE_PROVIDER = "useDocumentProgress must be used within a DocumentProgressProvider";

export function useOptionalDocumentProgress(): DocumentProgress | null {
  return useContext(DocumentProgressContext)?.progress ?? null;
}

export function useDocumentProgress(): DocumentProgress {
  const progress = useOptionalDocumentProgress();
  if (!progress) throw new Error(PROGRESS_OUTSIDE_PROVIDER);
  return progress;
}

const noSubscribe = () => () => {};

/** What `select` reads from the current record, or `outside` without a provider; redraws only when that changes. */
function useRecordSelection<T>(select: (record: DocRuntimeRecord) => T, outside: T): T {
  const keeper = useContext(DocumentProgressContext)?.keeper;
  const read = () => (keeper ? select(keeper.getRecord()) : outside);
  return useSyncExternalStore(keeper?.subscribe ?? noSubscribe, read, read);
}

/** A navigation value of the current record (the page a reader was on). */
export function useDocumentProgressNavigation(key: string): unknown {
  return useRecordSelection((record) => record.navigation[key], undefined);
}

/** A block's saved state from the current record; a draft typed elsewhere does not redraw the block. */
function useDocumentProgressComponentState(key: string | null | undefined): StateObject | null {
  return useRecordSelection((record) => (key ? (record.components[key] ?? null) : null), null);
}

/**
 * A block's state kept in the reader's progress when there is a document view, else only in the block. A choice
 * (a tab, a step) is saved at once; with `batched`, an unfinished answer is saved with the drafts, a little later.
 */
export function useBlockState(
  key: string | null | undefined,
  { batched = false }: { batched?: boolean } = {},
): [StateObject | null, (update: ComponentStateUpdate) => void] {
  const progress = useOptionalDocumentProgress();
  const saved = useDocumentProgressComponentState(key);
  const [local, setLocal] = useState<StateObject | null>(null);
  if (progress && key) {
    if (batched) return [saved, (update) => progress.updateRuntime(mergeComponentState(key, update))];
    return [saved, (update) => progress.setComponentState(key, update)];
  }
  return [local, (update) => setLocal((current) => ({ ...current, ...(typeof update === "function" ? update(current) : update) }))];
}

/** Fields inside keep no drafts in the reader's progress, as a dialog's form of its own. */
export function WithoutDocumentProgress({ children }: { children: ReactNode }) {
  return <DocumentProgressContext.Provider value={null}>{children}</DocumentProgressContext.Provider>;
}
