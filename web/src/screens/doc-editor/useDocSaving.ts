"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { reconcileDocPageIds, type DocPageSnapshot } from "@/documents/pages/pageTree";
import {
  buildDocInput,
  docPermissions,
  docValuesSignature,
  hasDocContent,
  mayAutosave,
  type DocFormValues,
  type DocSaveInput,
  type EditorDoc,
  type SavedDocResult,
} from "./docFormModel";
import { createSaveQueue } from "./saveQueue";

const SAVE_FAILED = "Save failed";
const AUTOSAVE_DELAY_MS = 3000;
/** Waits before a failed save is tried again without a new change, growing with each failure in a row. */
const SAVE_RETRY_MS = [2000, 5000, 10_000, 30_000];

export type SaveIntent = "autosave" | "submit";
export type SaveStatus = null | "saving" | "saved" | "failed";

export type DocSubmit = (input: DocSaveInput, options: { intent: SaveIntent }) => Promise<Partial<SavedDocResult> | null | undefined | false>;

interface SavingOptions {
  doc: EditorDoc;
  persistedDoc?: EditorDoc | null;
  effectiveDocId: string | null;
  onSubmit?: DocSubmit;
  /** The form's values now; a held edit is written first through `flushHeldEdit`. */
  valuesRef: { current: DocFormValues };
  setValues: (change: (values: DocFormValues) => DocFormValues) => void;
  flushHeldEdit: () => void;
  hasHeldEdit: () => boolean;
  /** Bumped on every change the editor reports, so that a pause is measured from the last key. */
  editTick: number;
  values: DocFormValues;
  /** The signature of the values the form started from on the service (the form may start from a kept edit). */
  cleanSignature: string;
  /** No autosave starts while set (a deletion can still be undone). */
  autosaveHeld?: boolean;
}

/** The form's save state, its one-at-a-time saves and the autosave after a pause. */
export function useDocSaving({ doc, persistedDoc, effectiveDocId, onSubmit, valuesRef, setValues, flushHeldEdit, hasHeldEdit, editTick, values, cleanSignature, autosaveHeld = false }: SavingOptions) {
  const queue = useRef(createSaveQueue()).current;
  const [submitting, setSubmitting] = useState(false);
  const [status, setStatus] = useState<{ docId: string | null; status: SaveStatus; time: number | null }>({ docId: null, status: null, time: null });
  const attempted = useRef<string | null>(null);
  const saved = useRef<string | null>(null);
  const [clean, setClean] = useState(cleanSignature);
  const cleanRef = useRef(clean);
  const [attemptTick, setAttemptTick] = useState(0);
  const [failures, setFailures] = useState(0);
  const chat = useRef<{ chatId: string | null; messages: unknown[] | null }>({ chatId: null, messages: null });
  const latest = useRef({ doc, persistedDoc, effectiveDocId, onSubmit });
  latest.current = { doc, persistedDoc, effectiveDocId, onSubmit };

  const markClean = useCallback((signature: string) => {
    cleanRef.current = signature;
    setClean(signature);
  }, []);

  const autosaveState = useCallback(
    (current: DocFormValues, submittingNow: boolean) => ({
      values: current,
      submitting: submittingNow,
      docExists: !!(latest.current.effectiveDocId ?? latest.current.doc.id),
      dirty: docValuesSignature(current) !== cleanRef.current,
      contentChangedLocally: hasHeldEdit(),
      chatsHandedOver: !!chat.current.messages?.length,
      attemptedSignature: attempted.current,
      savedSignature: saved.current,
    }),
    [hasHeldEdit],
  );

  const saveDocument = useCallback(
    (intent: SaveIntent = "autosave", { force = false } = {}): Promise<boolean> => {
      const { onSubmit: submit } = latest.current;
      if (!submit) return Promise.resolve(false);
      return queue.run(async () => {
        flushHeldEdit();
        const state = autosaveState(valuesRef.current, false);
        if (intent === "autosave" && !force && !mayAutosave(state)) return false;
        if (intent === "autosave" && force && !mayAutosave({ ...state, attemptedSignature: null, savedSignature: null })) return false;
        const docId = latest.current.effectiveDocId ?? latest.current.doc.id ?? null;
        setSubmitting(true);
        setStatus((previous) => ({ docId, status: "saving", time: previous.docId === docId ? previous.time : null }));
        const submitted: DocFormValues =
          intent === "autosave" ? { ...valuesRef.current, status: valuesRef.current.status ?? "DRAFT", accessScope: valuesRef.current.accessScope ?? "RESTRICTED" } : valuesRef.current;
        const permissions = docPermissions(latest.current.persistedDoc ?? latest.current.doc);
        const handedOver = chat.current.messages;
        const input = buildDocInput(submitted, permissions, { chatId: chat.current.chatId, chatMessages: handedOver });
        attempted.current = docValuesSignature(submitted);
        setAttemptTick((tick) => tick + 1);
        try {
          const result = await submit(input, { intent });
          if (!result) throw new Error(SAVE_FAILED);
          if (result.chatId) chat.current.chatId = result.chatId;
          if (chat.current.messages === handedOver) chat.current.messages = null;
          let savedPages: DocPageSnapshot[] = submitted.pages;
          if (result.savedPages) {
            const answered = result.savedPages;
            savedPages = reconcileDocPageIds(submitted.pages, submitted.pages, answered);
            setValues((current) => {
              const pages = reconcileDocPageIds(current.pages, submitted.pages, answered);
              return pages === current.pages ? current : { ...current, pages };
            });
          }
          saved.current = docValuesSignature({ ...submitted, pages: savedPages });
          if (intent !== "autosave") markClean(saved.current);
          const savedDocId = latest.current.effectiveDocId ?? latest.current.doc.id ?? null;
          setStatus({ docId: savedDocId, status: "saved", time: Date.now() });
          setFailures(0);
          return true;
        } catch (error) {
          setStatus((previous) => ({ ...previous, docId, status: "failed" }));
          setFailures((count) => count + 1);
          throw error;
        } finally {
          setSubmitting(false);
        }
      });
    },
    [queue, flushHeldEdit, autosaveState, valuesRef, setValues, markClean],
  );

  // A pause of three seconds after the last change saves, when there is something new worth keeping.
  useEffect(() => {
    if (!onSubmit || autosaveHeld || !mayAutosave(autosaveState(values, submitting))) return;
    // A failed save shows "Save failed" and retries by itself.
    const timer = setTimeout(() => void saveDocument("autosave").catch(() => undefined), AUTOSAVE_DELAY_MS);
    return () => clearTimeout(timer);
  }, [onSubmit, autosaveHeld, values, editTick, submitting, attemptTick, autosaveState, saveDocument]);

  // A failed save is tried again after a wait, also when the author has stopped typing: the text reaches the
  // service once it answers again.
  useEffect(() => {
    if (!onSubmit || autosaveHeld || failures === 0) return;
    const timer = setTimeout(
      () => {
        attempted.current = null;
        // A failed save shows "Save failed" and retries by itself.
        void saveDocument("autosave").catch(() => undefined);
      },
      SAVE_RETRY_MS[Math.min(failures, SAVE_RETRY_MS.length) - 1],
    );
    return () => clearTimeout(timer);
  }, [onSubmit, autosaveHeld, failures, saveDocument]);

  /** Before leaving, viewing or sharing: waits for the save in flight, then saves what has not been saved. */
  const saveBeforeLeaving = useCallback(async (): Promise<boolean> => {
    flushHeldEdit();
    await queue.waitForSave();
    const current = valuesRef.current;
    const signature = docValuesSignature(current);
    const changed = signature !== cleanRef.current || !!chat.current.messages?.length;
    if (!changed || signature === saved.current) return true;
    if (!latest.current.doc.id && !latest.current.effectiveDocId && !hasDocContent(current) && !chat.current.messages?.length) return true;
    try {
      return await saveDocument("autosave", { force: true });
    } catch {
      return false;
    }
  }, [flushHeldEdit, queue, valuesRef, saveDocument]);

  /** Unsaved: an edit is held, or the values differ from both what was saved and what the form started from. */
  const hasUnsavedChanges = useCallback(() => {
    if (hasHeldEdit()) return true;
    const signature = docValuesSignature(valuesRef.current);
    return signature !== cleanRef.current && signature !== saved.current;
  }, [hasHeldEdit, valuesRef]);

  const handOverChat = useCallback((chatId: string | null, messages: unknown[]) => {
    chat.current = { chatId: chatId ?? chat.current.chatId, messages };
    setAttemptTick((tick) => tick + 1);
  }, []);

  const docId = effectiveDocId ?? doc.id ?? null;
  const shownStatus: SaveStatus = status.docId === docId && status.status ? status.status : docId ? "saved" : null;
  const shownTime = status.docId === docId && status.time !== null ? status.time : Date.parse(doc.modified ?? doc.created ?? "") || null;
  return {
    saveDocument,
    saveBeforeLeaving,
    waitForSave: queue.waitForSave,
    hasUnsavedChanges,
    handOverChat,
    markClean,
    submitting,
    status: shownStatus,
    time: shownTime,
    dirty: docValuesSignature(values) !== clean,
    chatId: () => chat.current.chatId,
  };
}
