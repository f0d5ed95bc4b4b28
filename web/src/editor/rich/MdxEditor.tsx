"use client";

// The rich-text editor of a document's text. It owns what the author types and reports each new text; the host's
// value replaces the text only when it really changed from outside (see valueSync).
import "@mdxeditor/editor/style.css";
import "@/editor/editor.css";
import { useMutation } from "@apollo/client";
import {
  MDXEditor,
  NESTED_EDITOR_UPDATED_COMMAND,
  activeEditor$,
  codeBlockPlugin,
  codeMirrorPlugin,
  createActiveEditorSubscription$,
  createRootEditorSubscription$,
  headingsPlugin,
  imagePlugin,
  insertCodeBlock$,
  insertMarkdown$,
  insertTable$,
  insertThematicBreak$,
  jsxPlugin,
  linkDialogPlugin,
  linkPlugin,
  listsPlugin,
  markdownShortcutPlugin,
  openLinkEditDialog$,
  quotePlugin,
  realmPlugin,
  rootEditor$,
  tablePlugin,
  thematicBreakPlugin,
  toolbarPlugin,
  type MDXEditorMethods,
  type Realm,
} from "@mdxeditor/editor";
import { $createLinkNode } from "@lexical/link";
import { $createParagraphNode, $createTextNode, $getNodeByKey, $getRoot, $getSelection, $isRangeSelection, COMMAND_PRIORITY_CRITICAL, KEY_DOWN_COMMAND, type LexicalEditor } from "lexical";
import type { Root } from "mdast";
import { forwardRef, useCallback, useEffect, useImperativeHandle, useMemo, useRef, useState, type ReactNode, type Ref } from "react";
import { useThemeName } from "tamagui";
import { CreateSignedUrl } from "@/data/operations";
import { createBrowserAsset, getClipboardFiles, readPastedFiles } from "@/data/uploads/assets";
import { getMediaComponentKind, getMediaComponentProps, isEditorUploadMimeType, type MediaKind } from "@/data/uploads/media";
import upload, { type CreateSignedUrlMutation } from "@/data/uploads/upload";
import { writeMdxText } from "@/documents/mdx/mdxText";
import { __ } from "@/i18n/localisation";
import type { PanelControlProps } from "@/editor/panels/PagesAssistantControl";
import { followingNestedEditorsPlugin } from "@/editor/frames/FollowingNestedEditor";
import { EditorToolbar } from "./EditorToolbar";
import { $isInlineMathNode } from "./InlineMathNode";
import { insertionAttributes } from "./componentInsertion";
import { documentTextPlugin } from "./documentTextPlugin";
import { readEditorMessage, type EditorMessage, type MdxEditorHandle } from "./editorMessages";
import { $insertComponentElement, componentElement } from "./insertComponent";
import { jsxComponentDescriptors } from "./jsxDescriptors";
import { returnToMainEditor } from "./richField";
import { MARKDOWN_EDITOR_STYLE_SHEET } from "@/blocks/markdown/markdownStyles";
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

const CODE_BLOCK_LANGUAGES = { jsx: "JavaScript (react)", js: "JavaScript", tsx: "TypeScript (react)", ts: "TypeScript", css: "CSS" };

/** Presses here leave the insert menu open: the toolbar's own buttons and the menu itself. */
const INSERT_MENU_KEEPERS = '.toolbar, [data-testid="toolbar"], [data-testid="Editor.InsertComponent.Menu"]';

const KIND_COMPONENTS: Record<MediaKind, string> = { image: "Image", video: "Video", audio: "Audio", file: "File" };

/** The Markdown of one image, escaped by the document text writer. */
function imageMarkdown(src: string, alt: string): string {
  const tree: Root = { type: "root", children: [{ type: "paragraph", children: [{ type: "image", url: src, alt }] }] };
  return writeMdxText(tree).trim();
}

interface Editors {
  root: LexicalEditor | null;
  active: LexicalEditor | null;
  publish: { insertMarkdown(text: string): void; openLink(): void; insertTable(): void; insertBreak(): void; insertCode(): void };
}

/** Hands the editor's realm to the component, so messages can reach the root and the focused nested editor. */
const realmBridge = realmPlugin<{ onRealm: (realm: Realm) => void }>({
  postInit(realm, params) {
    params?.onRealm(realm);
  },
});

const isFormField = (target: EventTarget | null) => target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement;

/** Keys typed in a component's own fields are theirs: Ctrl+A selects the field's text, not the document's. */
const fieldKeysPlugin = realmPlugin({
  init(realm) {
    const leaveToField = (editor: LexicalEditor) => editor.registerCommand(KEY_DOWN_COMMAND, (event) => isFormField(event.target), COMMAND_PRIORITY_CRITICAL);
    realm.pubIn({ [createRootEditorSubscription$]: leaveToField, [createActiveEditorSubscription$]: leaveToField });
  },
});

function editorsOf(realm: Realm | null): Editors | null {
  if (!realm) return null;
  return {
    root: realm.getValue(rootEditor$),
    active: realm.getValue(activeEditor$) ?? realm.getValue(rootEditor$),
    publish: {
      insertMarkdown: (text) => realm.pub(insertMarkdown$, text),
      openLink: () => realm.pub(openLinkEditDialog$),
      insertTable: () => realm.pub(insertTable$, { rows: 3, columns: 3 }),
      insertBreak: () => realm.pub(insertThematicBreak$),
      insertCode: () => realm.pub(insertCodeBlock$, {}),
    },
  };
}

function applyMessage(editors: Editors, message: EditorMessage, replaceContent: (text: string) => void): void {
  const target = editors.active ?? editors.root;
  switch (message.type) {
    case "replaceContent":
      replaceContent(message.content);
      return;
    case "insertMath": {
      const latex = message.latex.trim();
      if (!latex) return;
      editors.publish.insertMarkdown(`$${latex}$ `);
      target?.focus();
      return;
    }
    case "updateMath": {
      const latex = message.latex.trim();
      target?.update(() => {
        const node = $getNodeByKey(message.nodeKey);
        if ($isInlineMathNode(node)) node.setLatex(latex);
      });
      target?.focus();
      return;
    }
    case "updateComponent":
      insertComponent(editors, message.componentName, message.props ?? {});
  }
}

function insertComponent(editors: Editors, name: string | undefined, props: Record<string, unknown>): void {
  const target = editors.active ?? editors.root;
  if (!name || !target) return;
  const kind = getMediaComponentKind(name);
  if (kind === "image" || kind === "video" || kind === "audio") {
    const source = props.source as { uri?: unknown } | undefined;
    const src = String(props.src ?? source?.uri ?? "");
    editors.publish.insertMarkdown(imageMarkdown(src, String(props.altText ?? "")));
    return;
  }
  if (kind === "file") {
    const href = String(props.href ?? "");
    target.update(() => {
      const link = $createLinkNode(href).append($createTextNode(String(props.name ?? href)));
      const selection = $getSelection();
      if ($isRangeSelection(selection)) selection.insertNodes([link]);
      else $getRoot().append($createParagraphNode().append(link));
    });
    return;
  }
  if (name === "Link") return editors.publish.openLink();
  if (name === "Table") return editors.publish.insertTable();
  if (name === "Separator") return editors.publish.insertBreak();
  if (name === "CodeBlock") return editors.publish.insertCode();
  const element = componentElement(name, insertionAttributes(name, props));
  let key: string | null = null;
  // At once, so that a nested editor hands its new text to the element around it right away.
  target.update(
    () => {
      key = $insertComponentElement(element).getKey();
    },
    { discrete: true },
  );
  target.focus();
  target.dispatchCommand(NESTED_EDITOR_UPDATED_COMMAND, undefined);
  setTimeout(() => {
    target.getEditorState().read(() => {
      const node = key ? $getNodeByKey(key) : null;
      if (node && "select" in node && typeof node.select === "function") node.select();
    });
    const frame = key ? target.getElementByKey(key) : null;
    if (frame) focusFirstField(frame);
  });
}

const FIELD = 'input:not([type="checkbox"]):not([type="radio"]):not([type="range"]):not([disabled]), textarea:not([disabled]), [contenteditable="true"]';
/** How long a new component's form may take to load before the caret stays where it is. */
const FORM_LOAD_MS = 3000;

/** Puts the caret in the first field of a new component, once its form has loaded. */
function focusFirstField(frame: HTMLElement): void {
  const focus = () => {
    const field = frame.querySelector<HTMLElement>(FIELD);
    if (!field) return false;
    field.focus();
    return true;
  };
  if (focus()) return;
  const observer = new MutationObserver(() => {
    if (focus()) stop();
  });
  // A person who goes elsewhere before the form is there keeps their place.
  const stop = () => {
    observer.disconnect();
    clearTimeout(timer);
    document.removeEventListener("pointerdown", stop, true);
    document.removeEventListener("keydown", stop, true);
  };
  const timer = setTimeout(stop, FORM_LOAD_MS);
  document.addEventListener("pointerdown", stop, true);
  document.addEventListener("keydown", stop, true);
  observer.observe(frame, { childList: true, subtree: true });
}

const TOP_LEVEL_BLOCKS = ":scope > :is(blockquote, h1, h2, h3, h4, h5, h6, hr, li, p, pre, table)";

/** The text's blocks directly under its editable area (its child elements when none of them is a block). */
function topLevelBlocks(area: Element): number {
  const blocks = area.querySelectorAll(TOP_LEVEL_BLOCKS).length;
  return blocks > 0 ? blocks : area.children.length;
}

function MdxEditorWith(
  { value, onChange, onBlur, onLeaveAtStart, editorDocumentId, createSignedUrlMutation, insertComponentMenuContent, onOpenMenu, panelControl }: MdxEditorProps,
  ref: Ref<MdxEditorHandle>,
) {
  const editorRef = useRef<MDXEditorMethods>(null);
  const surface = useRef<HTMLDivElement>(null);
  const dark = useThemeName().startsWith("dark");
  const realm = useRef<Realm | null>(null);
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

  const replaceContent = useCallback(
    (text: string) => {
      editorRef.current?.setMarkdown(text);
      sync.current = { ...sync.current, lastSynced: text };
      report(text);
    },
    [report],
  );

  const synchronise = useCallback((mayOverwriteFocused: boolean) => {
    const editor = editorRef.current;
    if (!editor) return;
    const outcome = synchroniseValue(sync.current, {
      value: latest.current.value,
      editorText: editor.getMarkdown(),
      focused: Boolean(surface.current?.contains(document.activeElement)),
      mayOverwriteFocused,
    });
    sync.current = outcome.state;
    if (outcome.load !== null) editor.setMarkdown(outcome.load);
  }, []);

  const documentId = useRef(editorDocumentId);
  useEffect(() => {
    const changedText = documentId.current !== editorDocumentId;
    documentId.current = editorDocumentId;
    synchronise(changedText);
  }, [value, editorDocumentId, synchronise]);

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
  }));

  // Files pasted or dropped are uploaded and inserted before the text sees them; so is a picture pasted from the
  // system clipboard.
  useEffect(() => {
    const element = surface.current;
    if (!element) return;
    const insertFiles = async (files: File[]) => {
      for (const [index, file] of files.entries()) {
        const asset = createBrowserAsset(file, index, { isSupportedMimeType: isEditorUploadMimeType });
        if (!asset) continue;
        try {
          const record = await upload({ asset, createSignedUrl: uploadWith.current });
          sendMessage({ type: "updateComponent", componentName: KIND_COMPONENTS[record.kind ?? "file"] ?? "File", props: getMediaComponentProps(record) });
        } catch {
          // A file that cannot be uploaded is left out; the others still go in.
        }
      }
    };
    const take = (event: Event, files: Promise<File[]> | File[]) => {
      event.preventDefault();
      event.stopPropagation();
      void Promise.resolve(files).then(insertFiles);
    };
    const onPaste = (event: ClipboardEvent) => {
      const files = readPastedFiles(event.clipboardData, navigator.clipboard);
      if (files) take(event, files);
    };
    const onDrop = (event: DragEvent) => {
      const files = getClipboardFiles(event.dataTransfer);
      if (files.length > 0) take(event, files);
    };
    const onDragOver = (event: DragEvent) => {
      if (event.dataTransfer?.types.includes("Files")) event.preventDefault();
    };
    element.addEventListener("paste", onPaste, true);
    element.addEventListener("drop", onDrop, true);
    element.addEventListener("dragover", onDragOver, true);
    return () => {
      element.removeEventListener("paste", onPaste, true);
      element.removeEventListener("drop", onDrop, true);
      element.removeEventListener("dragover", onDragOver, true);
    };
  }, [sendMessage]);

  // While the insert menu is open, a press anywhere but on the toolbar or the menu closes it and gives the
  // keyboard back to the text.
  const menuOpen = insertComponentMenuContent != null;
  useEffect(() => {
    if (!menuOpen) return;
    const onPress = (event: PointerEvent) => {
      if (event.target instanceof Element && event.target.closest(INSERT_MENU_KEEPERS)) return;
      latest.current.onOpenMenu?.({ requestEditorKeyboard: true });
    };
    document.addEventListener("pointerdown", onPress, true);
    return () => document.removeEventListener("pointerdown", onPress, true);
  }, [menuOpen]);

  // Backspace in an empty text goes back to the title; only in the text itself, not in a component's fields.
  useEffect(() => {
    const element = surface.current;
    if (!element) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Backspace" || event.defaultPrevented || !latest.current.onLeaveAtStart) return;
      const area = element.querySelector(".markdown-editor-content-area");
      const target = event.target instanceof Element ? event.target : null;
      if (!area || !target || target.closest('[contenteditable="true"]') !== area) return;
      if (editorRef.current?.getMarkdown().trim() !== "" || topLevelBlocks(area) > 1) return;
      event.preventDefault();
      event.stopPropagation();
      latest.current.onLeaveAtStart();
    };
    element.addEventListener("keydown", onKey, true);
    return () => element.removeEventListener("keydown", onKey, true);
  }, []);

  const [focused, setFocused] = useState(false);

  const plugins = useMemo(
    () => [
      jsxPlugin({ jsxComponentDescriptors }),
      followingNestedEditorsPlugin(),
      fieldKeysPlugin(),
      headingsPlugin({ allowedHeadingLevels: [1, 2, 3, 4, 5, 6] }),
      listsPlugin(),
      linkPlugin(),
      linkDialogPlugin(),
      quotePlugin(),
      thematicBreakPlugin(),
      tablePlugin(),
      documentTextPlugin(),
      markdownShortcutPlugin(),
      codeBlockPlugin({ defaultCodeBlockLanguage: "js" }),
      codeMirrorPlugin({ codeBlockLanguages: CODE_BLOCK_LANGUAGES }),
      imagePlugin({
        disableImageResize: true,
        disableImageSettingsButton: true,
        allowSetImageDimensions: false,
        imageUploadHandler: async (file: File) => {
          const asset = createBrowserAsset(file, 0, { isSupportedMimeType: (type) => type.startsWith("image/") });
          if (!asset) return "";
          try {
            return (await upload({ asset, createSignedUrl: uploadWith.current })).uri ?? "";
          } catch {
            return "";
          }
        },
      }),
      toolbarPlugin({
        toolbarClassName: focused ? "toolbar toolbar-focused" : "toolbar",
        toolbarPosition: "bottom",
        toolbarContents: () => (
          <EditorToolbar
            sendMessage={sendMessage}
            insertMenu={insertComponentMenuContent}
            onInsertComponent={(parentComponentName) => latest.current.onOpenMenu?.(parentComponentName ? { parentComponentName } : {})}
            panelControl={panelControl}
          />
        ),
      }),
      realmBridge({ onRealm: (value: Realm) => (realm.current = value) }),
    ],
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
