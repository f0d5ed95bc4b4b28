"use client";

import { useRef, useState, type Ref } from "react";
import { createEchoMemory } from "./contentEcho";
import { PlainContentEditor, type DocContentEditor, type DocContentEditorHandle } from "./contentEditor";

export type EditorMode = "edit" | "source";

export interface ContentFormProps {
  /** The active page's stored text. */
  text: string;
  mode: EditorMode;
  placeholder?: string;
  onChange: (text: string) => void;
  onBlur?: () => void;
  editorRef?: Ref<DocContentEditorHandle>;
  /** The rich editor for "edit" and the source editor for "source"; a plain text field until they are given. */
  editors?: Partial<Record<EditorMode, DocContentEditor>>;
}

/** Hosts the page's text editor: it hears the editor's changes and passes back only changes from elsewhere. */
export function ContentForm({ text, mode, placeholder, onChange, onBlur, editorRef, editors }: ContentFormProps) {
  const memory = useRef(createEchoMemory()).current;
  const [shown, setShown] = useState(text);
  const [seen, setSeen] = useState({ text, mode });
  if (seen.text !== text || seen.mode !== mode) {
    setSeen({ text, mode });
    // A new mode gets the editor's latest text; a new value only when it did not come from the editor itself.
    if (seen.mode !== mode) setShown(memory.lastReported() ?? text);
    else if (memory.isOutsideChange(text)) setShown(text);
  }
  const Editor = editors?.[mode] ?? PlainContentEditor;
  return (
    <Editor
      key={mode}
      ref={editorRef}
      value={shown}
      placeholder={placeholder}
      onBlur={onBlur}
      onChange={(next) => {
        memory.reported(next);
        onChange(next);
      }}
    />
  );
}
