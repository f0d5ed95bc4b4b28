"use client";

import { createContext, useContext, useEffect, useMemo, useState, useSyncExternalStore, type ReactNode } from "react";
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

  // Going away, or moving to another document, first saves what is pending for this one.
  useEffect(() => {
    keeper.resume();
    const onVisibility = () => {
      if (document.visibilityState === "hidden") void keeper.flush();
    };
    const onUnload = () => void keeper.flush();
    document.addEventListener("visibilitychange", onVisibility);
    window.addEventListener("beforeunload", onUnload);
    return () => {
      document.removeEventListener("visibilitychange", onVisibility);
      window.removeEventListener("beforeunload", onUnload);
      void keeper.flush();
      keeper.suspend();
    };
  }, [keeper]);

  useEffect(() => keeper.receiveServerCopy(serverCopy), [keeper, serverCopy]);

  const record = useSyncExternalStore(keeper.subscribe, keeper.getRecord, keeper.getRecord);
  const draftsJson = JSON.stringify(record.drafts);
  useEffect(() => {
    // The drafts as they are now, not as they were when this render began: a reader typing faster than the view
    // draws has changed them since, and the older ones would take the newest letters out of the field.
    const drafts = keeper.getRecord().drafts;
    if (formStore && Object.keys(drafts).length > 0) formStore.populateValues(drafts);
  }, [formStore, keeper, draftsJson]);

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
const noRecord = () => null;

/** The current progress record, or null outside a progress provider. */
export function useDocumentProgressContent(): DocRuntimeRecord | null {
  const keeper = useContext(DocumentProgressContext)?.keeper;
  return useSyncExternalStore(keeper?.subscribe ?? noSubscribe, keeper?.getRecord ?? noRecord, keeper?.getRecord ?? noRecord);
}

/** A block's saved state from the current record. */
function useDocumentProgressComponentState(key: string | null | undefined): StateObject | null {
  const record = useDocumentProgressContent();
  const progress = useOptionalDocumentProgress();
  if (!key) return null;
  return record?.components[key] ?? progress?.getComponentState(key) ?? null;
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
