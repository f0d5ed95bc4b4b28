"use client";

// The plugins of the document's rich editor: the document format's blocks and marks, its components, the toolbar,
// and the bridges the editor component reaches the editor through.
import {
  codeBlockPlugin,
  codeMirrorPlugin,
  createActiveEditorSubscription$,
  createRootEditorSubscription$,
  headingsPlugin,
  imagePlugin,
  jsxPlugin,
  linkDialogPlugin,
  linkPlugin,
  listsPlugin,
  markdownShortcutPlugin,
  quotePlugin,
  realmPlugin,
  tablePlugin,
  thematicBreakPlugin,
  toolbarPlugin,
  type Realm,
} from "@mdxeditor/editor";
import { COMMAND_PRIORITY_CRITICAL, KEY_DOWN_COMMAND, type LexicalEditor } from "lexical";
import type { ReactNode } from "react";
import { createBrowserAsset } from "@/data/uploads/assets";
import upload, { type CreateSignedUrlMutation } from "@/data/uploads/upload";
import { followingNestedEditorsPlugin } from "@/editor/frames/FollowingNestedEditor";
import type { PanelControlProps } from "@/editor/panels/PagesAssistantControl";
import { deferredMarkdownPlugin, type DeferredMarkdown } from "./deferredMarkdown";
import { documentTextPlugin } from "./documentTextPlugin";
import { EditorToolbar } from "./EditorToolbar";
import { jsxComponentDescriptors } from "./jsxDescriptors";
import { quietImagesPlugin } from "./quietImages";

const CODE_BLOCK_LANGUAGES = { jsx: "JavaScript (react)", js: "JavaScript", tsx: "TypeScript (react)", ts: "TypeScript", css: "CSS" };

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

export interface EditorPluginOptions {
  focused: boolean;
  sendMessage: (message: unknown) => void;
  insertMenu: ReactNode;
  onInsertComponent: (parentComponentName?: string) => void;
  panelControl?: PanelControlProps;
  /** The uploader of images chosen in the image dialog, read when one is uploaded. */
  uploadWith: { current: CreateSignedUrlMutation };
  onRealm: (realm: Realm) => void;
  onDeferredMarkdown: (deferred: DeferredMarkdown) => void;
}

export function editorPlugins({ focused, sendMessage, insertMenu, onInsertComponent, panelControl, uploadWith, onRealm, onDeferredMarkdown }: EditorPluginOptions) {
  return [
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
    quietImagesPlugin(),
    toolbarPlugin({
      toolbarClassName: focused ? "toolbar toolbar-focused" : "toolbar",
      toolbarPosition: "bottom",
      toolbarContents: () => <EditorToolbar sendMessage={sendMessage} insertMenu={insertMenu} onInsertComponent={onInsertComponent} panelControl={panelControl} />,
    }),
    deferredMarkdownPlugin({ onReady: onDeferredMarkdown }),
    realmBridge({ onRealm }),
  ];
}
