"use client";

import { createContext, useContext } from "react";
import type { DocFormValues, EditorDoc } from "./docFormModel";

const DOC_FORM_CONTEXT_MISSING = "DocForm context is not available";

export interface DocFormContextValue {
  doc: EditorDoc;
  /** The document as last saved when known, else as loaded. */
  publishDoc: EditorDoc;
  effectiveDocId: string | null;
  values: DocFormValues;
  setValues: (change: (values: DocFormValues) => DocFormValues) => void;
  /** Writes a held edit and saves what is new; false when the save failed or was refused. */
  saveBeforeLeaving: () => Promise<boolean>;
  /** The assistant's complete proposal for the active text; false when it changes nothing and no review opens. */
  openReview: (proposal: { text: string; name?: string | null }) => boolean;
  /** The assistant is writing: page changes wait. */
  setGenerating: (generating: boolean) => void;
  /** The active page's text as the author sees it, an edit still held included. */
  activeText: () => string;
  /** Before an assistant request: the document is saved so that it exists and holds the text the assistant sees. */
  saveForAssistant: () => Promise<boolean>;
  /** The side panel is open on the assistant, so it may take the keyboard. */
  assistantActive: boolean;
  /** The assistant keeps its chat: its messages go with a save made now, whose chat id is answered. */
  keepChat: (chatId: string | null, messages: unknown[]) => Promise<string | null>;
}

export const DocFormContext = createContext<DocFormContextValue | null>(null);

export function useDocFormContext(): DocFormContextValue {
  const context = useContext(DocFormContext);
  if (!context) throw new Error(DOC_FORM_CONTEXT_MISSING);
  return context;
}
