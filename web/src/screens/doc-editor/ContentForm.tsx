"use client";

import { useRef, useState, type Ref } from "react";
import { createEchoMemory } from "./contentEcho";
import type { PanelControlProps } from "@/editor/panels/PagesAssistantControl";
import type { ReviewSession } from "@/editor/source/SourceEditor";
import { PlainContentEditor, type DocContentEditor, type DocContentEditorHandle } from "@/editor/contentEditor";

export type EditorMode = "edit" | "source";

export interface ContentFormProps {
  /** The active page's stored text. */
  text: string;
  mode: EditorMode;
  placeholder?: string;
  onChange: (text: string) => void;
  onBlur?: () => void;
  /** Backspace in an empty text: the caret goes back to the title. */
  onLeaveAtStart?: () => void;
  editorRef?: Ref<DocContentEditorHandle>;
  /** The rich editor for "edit" and the source editor for "source"; a plain text field until they are given. */
  editors?: Partial<Record<EditorMode, DocContentEditor>>;
  /** A proposal under review: the source editor shows it read-only, whatever the mode. */
  review?: { session: ReviewSession; onApply: () => void; onDiscard: () => void } | null;
  panelControl?: PanelControlProps;
}

/** Hosts the page's text editor: it hears the editor's changes and passes back only changes from elsewhere. */
export function ContentForm({ text, mode: chosenMode, placeholder, onChange, onBlur, onLeaveAtStart, editorRef, editors, review = null, panelControl }: ContentFormProps) {
  const memory = useRef(createEchoMemory()).current;
  const mode: EditorMode = review ? "source" : chosenMode;
  const [shown, setShown] = useState(text);
  const [seen, setSeen] = useState({ text, mode });
  if (seen.text !== text || seen.mode !== mode) {
    setSeen({ text, mode });
    // A value from outside the editor (an applied proposal) always reaches it; otherwise a new mode gets the
    // editor's latest text.
    if (seen.text !== text && memory.isOutsideChange(text)) setShown(text);
    else if (seen.mode !== mode) setShown(memory.lastReported() ?? text);
  }
  const Editor = editors?.[mode] ?? PlainContentEditor;
  return (
    <Editor
      key={mode}
      ref={editorRef}
      value={shown}
      reviewSession={review?.session ?? null}
      onApply={review?.onApply}
      onDiscard={review?.onDiscard}
      panelControl={panelControl}
      placeholder={placeholder}
      onBlur={onBlur}
      onLeaveAtStart={onLeaveAtStart}
      onChange={(next) => {
        memory.reported(next);
        onChange(next);
      }}
    />
  );
}
