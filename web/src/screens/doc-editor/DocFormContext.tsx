"use client";

import { createContext, useContext } from "react";
import type { DocFormValues, EditorDoc } from "./docFormModel";

export const DOC_FORM_CONTEXT_MISSING = "DocForm context is not available";

export interface DocFormContextValue {
  doc: EditorDoc;
  /** The document as last saved when known, else as loaded. */
  publishDoc: EditorDoc;
  effectiveDocId: string | null;
  values: DocFormValues;
  setValues: (change: (values: DocFormValues) => DocFormValues) => void;
  /** Writes a held edit and saves what is new; false when the save failed or was refused. */
  saveBeforeLeaving: () => Promise<boolean>;
}

export const DocFormContext = createContext<DocFormContextValue | null>(null);

export function useDocFormContext(): DocFormContextValue {
  const context = useContext(DocFormContext);
  if (!context) throw new Error(DOC_FORM_CONTEXT_MISSING);
  return context;
}
