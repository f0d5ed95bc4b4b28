"use client";

import { forwardRef, useEffect, useImperativeHandle, useRef, useState } from "react";
import { __ } from "@/i18n";
import { TextField } from "@/ui/forms/TextField";
import type { HeldField } from "./useHeldText";

/** The pause in typing after which the title goes into the form (the page list, the artwork, the save). */
export const TITLE_PAUSE_MS = 400;

export interface DocTitleFieldProps {
  name: string;
  placeholder?: string;
  onRename: (name: string) => void;
  /** Enter: the caret goes to the text. */
  onEnter: () => void;
}

export interface DocTitleFieldHandle extends HeldField {
  focus(): void;
}

/**
 * The title of the page being edited. What is typed stays in the field while the author types, so a key costs only
 * the field; the form gets it once typing pauses, when the field is left, or when asked (`flush`).
 */
export const DocTitleField = forwardRef<DocTitleFieldHandle, DocTitleFieldProps>(function DocTitleField({ name, placeholder, onRename, onEnter }, ref) {
  const [text, setText] = useState(name);
  const field = useRef<{ focus?: () => void } | null>(null);
  const pending = useRef<{ text: string; timer: ReturnType<typeof setTimeout> } | null>(null);
  const rename = useRef(onRename);
  rename.current = onRename;
  const flush = useRef(() => {
    const held = pending.current;
    if (!held) return;
    clearTimeout(held.timer);
    pending.current = null;
    rename.current(held.text);
  }).current;
  // A name from elsewhere (the assistant's proposal) is shown unless the author's own is still on its way.
  useEffect(() => {
    if (!pending.current) setText(name);
  }, [name]);
  useEffect(() => flush, [flush]);
  useImperativeHandle(ref, () => ({ focus: () => field.current?.focus?.(), flush }), [flush]);
  return (
    <TextField
      ref={field as never}
      testID="DocForm.Input.Name"
      aria-label={__("Name")}
      fontSize="$8"
      fontWeight="700"
      borderWidth={0}
      value={text}
      placeholder={placeholder}
      onChangeText={(next) => {
        setText(next);
        if (pending.current) clearTimeout(pending.current.timer);
        pending.current = { text: next, timer: setTimeout(flush, TITLE_PAUSE_MS) };
      }}
      onBlur={flush}
      onKeyDown={
        ((event: KeyboardEvent) => {
          if (event.key !== "Enter" || event.shiftKey || event.isComposing) return;
          event.preventDefault();
          flush();
          onEnter();
        }) as never
      }
    />
  );
});
