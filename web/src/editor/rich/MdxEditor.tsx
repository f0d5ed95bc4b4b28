"use client";

// The rich-text editor of a document's text. It owns what the author types and reports the new text once typing
// pauses, or at once when asked (`flush`); the host's value replaces the text only when it really changed from
// outside (see valueSync).
import "@mdxeditor/editor/style.css";
import "@/editor/editor.css";
import { useMutation } from "@apollo/client";
import { MDXEditor, type MDXEditorMethods, type Realm } from "@mdxeditor/editor";
import { forwardRef, useCallback, useEffect, useImperativeHandle, useLayoutEffect, useMemo, useRef, useState, type ReactNode, type Ref } from "react";
import { useThemeName } from "tamagui";
import { CreateSignedUrl } from "@/data/operations";
import type { CreateSignedUrlMutation } from "@/data/uploads/upload";
import { __ } from "@/i18n/localisation";
import type { PanelControlProps } from "@/editor/panels/PagesAssistantControl";
import { MARKDOWN_EDITOR_STYLE_SHEET } from "@/blocks/markdown/markdownStyles";
import type { DeferredMarkdown } from "./deferredMarkdown";
import { applyMessage, editorsOf } from "./editorCommands";
import { readEditorMessage, type MdxEditorHandle } from "./editorMessages";
import { editorPlugins } from "./editorPlugins";
import { returnToMainEditor } from "./richField";
import { useDroppedFiles } from "./useDroppedFiles";
import { useInsertMenuCloser, useLeaveAtStart } from "./useEditorKeys";
import { initialValueSync, reportEdit, synchroniseValue, type ValueSyncState } from "./valueSync";

export interface MdxEditorProps {
  value: string;
  onChange: (text: string) => void;
  onBlur?: () => void;
  /** Backspace in the text while it is empty (at most one block): the host moves the caret to the title. */
  onLeaveAtStart?: () => void;
  /** Identity of the text being edited; another one may replace the text even while the editor has focus. */
  editorDocumentId?: string;
  createSignedUrlMutation?: CreateSignedUrlMutation;
  insertComponentMenuContent?: ReactNode;
  onOpenMenu?: (request: { parentComponentName?: string } | { requestEditorKeyboard: true }) => void;
  /** The side panel's state and requests, for the toolbar's Pages/Assistant control. */
  panelControl?: PanelControlProps;
}

function MdxEditorWith(
  { value, onChange, onBlur, onLeaveAtStart, editorDocumentId, createSignedUrlMutation, insertComponentMenuContent, onOpenMenu, panelControl }: MdxEditorProps,
  ref: Ref<MdxEditorHandle>,
) {
  const editorRef = useRef<MDXEditorMethods>(null);
  const surface = useRef<HTMLDivElement>(null);
  const dark = useThemeName().startsWith("dark");
  const realm = useRef<Realm | null>(null);
  const deferred = useRef<DeferredMarkdown | null>(null);
  const sync = useRef<ValueSyncState>({ ...initialValueSync, lastEmitted: value, lastSynced: value });
  const latest = useRef({ value, onChange, onBlur, onOpenMenu, onLeaveAtStart });
  latest.current = { value, onChange, onBlur, onOpenMenu, onLeaveAtStart };
  const [initialValue] = useState(value);
  const [fallbackCreateSignedUrl] = useMutation(CreateSignedUrl);
  const createSignedUrl = createSignedUrlMutation ?? (fallbackCreateSignedUrl as unknown as CreateSignedUrlMutation);
  const uploadWith = useRef(createSignedUrl);
  uploadWith.current = createSignedUrl;

  const report = useCallback((text: string) => {
    const outcome = reportEdit(sync.current, text);
    sync.current = outcome.state;
    if (outcome.report) latest.current.onChange(text);
  }, []);

  /** The text as written now: a change still waiting to be written out is written (and reported) first. */
  const markdown = useCallback(() => {
    deferred.current?.flush();
    return editorRef.current?.getMarkdown() ?? "";
  }, []);

  const replaceContent = useCallback(
    (text: string) => {
      deferred.current?.flush();
      editorRef.current?.setMarkdown(text);
      sync.current = { ...sync.current, lastSynced: text };
      report(text);
    },
    [report],
  );

  const synchronise = useCallback(
    (mayOverwriteFocused: boolean) => {
      const editor = editorRef.current;
      if (!editor) return;
      const outcome = synchroniseValue(sync.current, {
        value: latest.current.value,
        editorText: markdown(),
        focused: Boolean(surface.current?.contains(document.activeElement)),
        mayOverwriteFocused,
      });
      sync.current = outcome.state;
      if (outcome.load !== null) editor.setMarkdown(outcome.load);
    },
    [markdown],
  );

  const documentId = useRef(editorDocumentId);
  useEffect(() => {
    const changedText = documentId.current !== editorDocumentId;
    documentId.current = editorDocumentId;
    synchronise(changedText);
  }, [value, editorDocumentId, synchronise]);

  // An edit not written out yet still reaches the host when the editor goes (another page, another mode).
  useLayoutEffect(() => () => deferred.current?.flush(), []);

  const sendMessage = useCallback(
    (message: unknown) => {
      const read = readEditorMessage(message);
      // Components, media and links go into the text, also when they are asked for from a property field.
      if (read?.type === "updateComponent" && realm.current) returnToMainEditor(realm.current);
      const editors = editorsOf(realm.current);
      if (read && editors) applyMessage(editors, read, replaceContent);
    },
    [replaceContent],
  );

  useImperativeHandle(ref, () => ({
    focusEditor: () => {
      const editors = editorsOf(realm.current);
      (editors?.active ?? editors?.root)?.focus();
    },
    sendMessage,
    flush: () => void markdown(),
  }));

  useDroppedFiles(surface, sendMessage, uploadWith);
  const closeMenu = useCallback(() => latest.current.onOpenMenu?.({ requestEditorKeyboard: true }), []);
  useInsertMenuCloser(insertComponentMenuContent != null, closeMenu);
  const leave = useCallback(() => latest.current.onLeaveAtStart, []);
  useLeaveAtStart(surface, leave, markdown);

  const [focused, setFocused] = useState(false);
  const plugins = useMemo(
    () =>
      editorPlugins({
        focused,
        sendMessage,
        insertMenu: insertComponentMenuContent,
        onInsertComponent: (parentComponentName) => latest.current.onOpenMenu?.(parentComponentName ? { parentComponentName } : {}),
        panelControl,
        uploadWith,
        onRealm: (value) => (realm.current = value),
        onDeferredMarkdown: (value) => (deferred.current = value),
      }),
    [focused, insertComponentMenuContent, sendMessage, panelControl],
  );

  return (
    <div
      ref={surface}
      data-testid="Editor"
      className={dark ? "editor-surface web dark-theme" : "editor-surface web"}
      onFocus={() => setFocused(true)}
      onBlur={(event) => {
        if (surface.current?.contains(event.relatedTarget as Node | null)) return;
        setFocused(false);
        synchronise(true);
        latest.current.onBlur?.();
      }}
    >
      <style data-testid="Editor.MarkdownStyle">{MARKDOWN_EDITOR_STYLE_SHEET}</style>
      <MDXEditor
        ref={editorRef}
        className={dark ? "markdown-editor-theme dark-theme" : "markdown-editor-theme"}
        contentEditableClassName="markdown-editor-content-area"
        markdown={initialValue}
        spellCheck={false}
        plugins={plugins}
        placeholder={__("Start writing…")}
        onChange={(text, initialNormalize) => {
          // Opening a text is not an edit, even when the editor writes it back in its own way.
          if (initialNormalize) sync.current = { ...sync.current, lastEmitted: text };
          else report(text);
        }}
      />
    </div>
  );
}

export const MdxEditor = forwardRef(MdxEditorWith);
MdxEditor.displayName = "MdxEditor";
