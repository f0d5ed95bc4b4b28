"use client";

import { createContext, useContext, useEffect, useState, useSyncExternalStore, type ReactNode } from "react";
import { EMPTY_DATA_SET, type DataSet } from "./dataSet";
import { createDocumentFormStore, type DocumentFormSnapshot, type DocumentFormStore, type FormValues } from "./formStore";

export type DocumentFormState = DocumentFormStore & DocumentFormSnapshot;

const DocumentFormStoreContext = createContext<DocumentFormStore | null>(null);

export const FORM_STATE_OUTSIDE_PROVIDER = "useDocumentFormState must be used within a DocumentFormStateProvider";

export interface DocumentFormStateProviderProps {
  initialValues?: FormValues;
  /** An existing store to share, as nested document views do. */
  store?: DocumentFormStore;
  children: ReactNode;
}

export function DocumentFormStateProvider({ initialValues, store: shared, children }: DocumentFormStateProviderProps) {
  const [own] = useState(() => shared ?? createDocumentFormStore(initialValues));
  return <DocumentFormStoreContext.Provider value={shared ?? own}>{children}</DocumentFormStoreContext.Provider>;
}

const noStore = () => () => {};
const noSnapshot = () => null;

/** The form state of the enclosing document view, or null outside one. */
function useOptionalDocumentFormState(): DocumentFormState | null {
  const store = useContext(DocumentFormStoreContext);
  const snapshot = useSyncExternalStore(store?.subscribe ?? noStore, store?.getSnapshot ?? noSnapshot, store?.getSnapshot ?? noSnapshot);
  return store && snapshot ? { ...store, ...snapshot } : null;
}

export function useDocumentFormState(): DocumentFormState {
  const state = useOptionalDocumentFormState();
  if (!state) throw new Error(FORM_STATE_OUTSIDE_PROVIDER);
  return state;
}

/**
 * What `select` reads from the form (a value as the store holds it, a text, a flag), or `outside` without a form.
 * The caller redraws only when that changes, not with every key typed anywhere in the document.
 */
export function useDocumentFormSelection<T>(select: (store: DocumentFormStore) => T, outside: T): T {
  const store = useContext(DocumentFormStoreContext);
  const read = () => (store ? select(store) : outside);
  return useSyncExternalStore(store?.subscribe ?? noStore, read, read);
}

/** The store itself, for views that share it and for code that must not redraw on every change. */
export function useDocumentFormStore(): DocumentFormStore | null {
  return useContext(DocumentFormStoreContext);
}

/** The data set registered under a name, over the empty set; status "missing" when there is none. */
export function useDocumentData(name: string | null | undefined): DataSet {
  if (!useDocumentFormStore()) throw new Error(FORM_STATE_OUTSIDE_PROVIDER);
  const registered = useDocumentFormSelection((form) => (name ? form.getSnapshot().dataRegistry[name] : undefined), undefined);
  return registered ? { ...EMPTY_DATA_SET, ...registered } : { ...EMPTY_DATA_SET, status: "missing" };
}

/** Registers a data set under a name while the calling block is mounted. */
export function useRegisterDocumentData(name: string | null | undefined, dataSet: DataSet): void {
  const store = useContext(DocumentFormStoreContext);
  if (!store) throw new Error(FORM_STATE_OUTSIDE_PROVIDER);
  useEffect(() => {
    if (!name) return;
    store.registerData(name, dataSet);
  }, [store, name, dataSet]);
  useEffect(() => {
    if (!name) return;
    return () => store.unregisterData(name);
  }, [store, name]);
}
