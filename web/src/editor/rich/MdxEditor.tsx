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
import { $createParagraphNode, $createTextNode, $getNodeByKey, $getRoot, $getSelection, $isRangeSelection, type LexicalEditor } from "lexical";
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
  });
}

function MdxEditorWith(
  { value, onChange, onBlur, editorDocumentId, createSignedUrlMutation, insertComponentMenuContent, onOpenMenu, panelControl }: MdxEditorProps,
  ref: Ref<MdxEditorHandle>,
) {
  const editorRef = useRef<MDXEditorMethods>(null);
  const surface = useRef<HTMLDivElement>(null);
  const dark = useThemeName().startsWith("dark");
  const realm = useRef<Realm | null>(null);
  const sync = useRef<ValueSyncState>({ ...initialValueSync, lastEmitted: value, lastSynced: value });
  const latest = useRef({ value, onChange, onBlur, onOpenMenu });
  latest.current = { value, onChange, onBlur, onOpenMenu };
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

  const [focused, setFocused] = useState(false);

  const plugins = useMemo(
    () => [
      jsxPlugin({ jsxComponentDescriptors }),
      followingNestedEditorsPlugin(),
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
