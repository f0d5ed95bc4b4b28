"use client";

import { useCallback, useEffect, useRef, type RefObject } from "react";
import type { DocContentEditorHandle } from "@/editor/contentEditor";
import type { DocFormValues } from "./docFormModel";
import { pageText, writeText } from "./docFormText";

export const CONTENT_HOLD_MS = 200;

interface HeldEdit {
  pageId: string;
  text: string;
}

/** Something typed that its field holds back while the author types, and hands over when asked. */
export interface HeldField {
  flush(): void;
}

/**
 * The page text the editor reported, held a moment before it goes into the form's values. The editor and the
 * title hold their own typing back; every read of the held edit asks them for it first, so nothing typed is missed.
 */
export function useHeldText(
  valuesRef: { current: DocFormValues },
  setValues: (change: (current: DocFormValues) => DocFormValues) => void,
  fields: ReadonlyArray<RefObject<HeldField | DocContentEditorHandle | null>>,
  onHeld: () => void,
) {
  const held = useRef<HeldEdit | null>(null);
  const holdTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const fieldList = useRef(fields).current;
  const takeFields = useCallback(() => {
    for (const field of fieldList) field.current?.flush();
  }, [fieldList]);
  const flushHeldEdit = useCallback(() => {
    takeFields();
    if (holdTimer.current) clearTimeout(holdTimer.current);
    holdTimer.current = null;
    const edit = held.current;
    held.current = null;
    if (edit) setValues((current) => writeText(current, edit.pageId, edit.text));
  }, [setValues, takeFields]);
  const hasHeldEdit = useCallback(() => {
    takeFields();
    return held.current !== null && held.current.text !== pageText(valuesRef.current, held.current.pageId);
  }, [takeFields, valuesRef]);
  const latestOnHeld = useRef(onHeld);
  latestOnHeld.current = onHeld;
  const hold = useCallback(
    (pageId: string, text: string) => {
      held.current = { pageId, text };
      if (holdTimer.current) clearTimeout(holdTimer.current);
      holdTimer.current = setTimeout(flushHeldEdit, CONTENT_HOLD_MS);
      latestOnHeld.current();
    },
    [flushHeldEdit],
  );
  /** The page's text as the author sees it, an edit still held included. */
  const textOf = useCallback(
    (pageId: string) => {
      takeFields();
      return held.current?.pageId === pageId ? held.current.text : pageText(valuesRef.current, pageId);
    },
    [takeFields, valuesRef],
  );
  useEffect(
    () => () => {
      if (holdTimer.current) clearTimeout(holdTimer.current);
    },
    [],
  );
  return { hold, flushHeldEdit, hasHeldEdit, textOf };
}
