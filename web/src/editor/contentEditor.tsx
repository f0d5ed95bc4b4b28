"use client";

import { forwardRef, useEffect, useImperativeHandle, useRef, useState, type ForwardRefExoticComponent, type RefAttributes } from "react";
import type { PanelControlProps } from "@/editor/panels/PagesAssistantControl";
import type { ReviewSession } from "@/editor/source/SourceEditor";
import { TextField } from "@/ui/forms/TextField";

/** What the page's text editor gets from the screen; the rich and the source editors take the same. */
export interface DocContentEditorProps {
  value: string;
  onChange: (text: string) => void;
  onBlur?: () => void;
  /** Backspace in an empty text: the caret goes back to the title. */
  onLeaveAtStart?: () => void;
  placeholder?: string;
  testID?: string;
  /** A proposal shown read-only with Apply and Discard; only the source editor shows one. */
  reviewSession?: ReviewSession | null;
  onApply?: () => void;
  onDiscard?: () => void;
  /** The side panel's state and requests, for the editor's Pages/Assistant control. */
  panelControl?: PanelControlProps;
}

export interface DocContentEditorHandle {
  focus(): void;
}

export type DocContentEditor = ForwardRefExoticComponent<DocContentEditorProps & RefAttributes<DocContentEditorHandle>>;

/** A plain multi-line field: it keeps what is typed and takes a new `value` only when one comes from outside. */
export const PlainContentEditor: DocContentEditor = forwardRef<DocContentEditorHandle, DocContentEditorProps>(function PlainContentEditor(
  { value, onChange, onBlur, placeholder, testID = "DocForm.Content" },
  ref,
) {
  const [text, setText] = useState(value);
  const field = useRef<{ focus?: () => void } | null>(null);
  useEffect(() => setText(value), [value]);
  useImperativeHandle(ref, () => ({ focus: () => field.current?.focus?.() }), []);
  return (
    <TextField
      ref={field as never}
      multiline
      minHeight={320}
      value={text}
      placeholder={placeholder}
      testID={testID}
      onChangeText={(next) => {
        setText(next);
        onChange(next);
      }}
      onBlur={() => onBlur?.()}
    />
  );
});
