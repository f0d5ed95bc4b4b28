"use client";

// The rich editor in the doc editor's text slot, rendered on the client only, with its insert menu and the
// chooser and upload of the menu's media entries.
import dynamic from "next/dynamic";
import { forwardRef, useCallback, useImperativeHandle, useMemo, useRef, useState } from "react";
import { getMediaComponentProps, isMediaComponentName, type MediaComponentName } from "@/data/uploads/media";
import { MediaInput, type MediaInputHandle } from "@/data/uploads/MediaInput";
import { errorText } from "@/feedback/errorText";
import { __ } from "@/i18n";
import type { DocContentEditorHandle, DocContentEditorProps } from "./contentEditor";
import { ComponentPickerMenu } from "./picker/ComponentPickerMenu";
import { preloadMdxEditor } from "./preloadMdxEditor";
import { pickerInsertRequest } from "./rich/componentInsertion";
import type { MdxEditorHandle } from "./rich/editorMessages";

const Editor = dynamic(() => preloadMdxEditor().then((module) => module.MdxEditor), { ssr: false });

const MEDIA_ENTRIES: MediaComponentName[] = ["Image", "Video", "Audio", "File"];

type Upload = { state: "sending"; progress: number } | { state: "failed"; message: string } | null;

export const RichContentEditor = forwardRef<DocContentEditorHandle, DocContentEditorProps>(function RichContentEditor({ value, onChange, onBlur, onLeaveAtStart, panelControl }, ref) {
  const editor = useRef<MdxEditorHandle>(null);
  const [menu, setMenu] = useState<{ parentComponentName?: string } | null>(null);
  // One chooser per media kind, mounted with the editor: the chooser opens within the press that chose the entry.
  const choosers = useRef<Partial<Record<MediaComponentName, MediaInputHandle | null>>>({});
  const [uploading, setUploading] = useState<Upload>(null);
  useImperativeHandle(ref, () => ({ focus: () => editor.current?.focusEditor() }));
  // The host renders again on every keystroke; the editor only when what it shows changes, so typing stays quick.
  const handlers = useRef({ onChange, onBlur, onLeaveAtStart });
  handlers.current = { onChange, onBlur, onLeaveAtStart };
  const stable = useMemo(
    () => ({
      onChange: (text: string) => handlers.current.onChange(text),
      onBlur: () => handlers.current.onBlur?.(),
      onLeaveAtStart: () => handlers.current.onLeaveAtStart?.(),
    }),
    [],
  );
  const onOpenMenu = useCallback((request: { parentComponentName?: string } | { requestEditorKeyboard: true }) => setMenu((open) => ("requestEditorKeyboard" in request || open ? null : request)), []);
  const insertMenu = useMemo(
    () =>
      menu ? (
        <div className="insert-component-menu" data-testid="Editor.InsertComponent.Menu">
          <ComponentPickerMenu
            parentComponentName={menu.parentComponentName}
            offerMedia
            onChoose={(componentName) => {
              setMenu(null);
              if (isMediaComponentName(componentName)) {
                setUploading(null);
                choosers.current[componentName]?.open();
                return;
              }
              editor.current?.sendMessage(pickerInsertRequest(componentName));
            }}
          />
        </div>
      ) : null,
    [menu],
  );
  const editorView = useMemo(
    () => (
      <Editor
        ref={editor}
        value={value}
        onChange={stable.onChange}
        onBlur={stable.onBlur}
        onLeaveAtStart={stable.onLeaveAtStart}
        panelControl={panelControl}
        onOpenMenu={onOpenMenu}
        insertComponentMenuContent={insertMenu}
      />
    ),
    [value, panelControl, onOpenMenu, insertMenu, stable],
  );
  return (
    <>
      {editorView}
      {MEDIA_ENTRIES.map((mediaType) => (
        <MediaInput
          key={mediaType}
          ref={(handle) => {
            choosers.current[mediaType] = handle;
          }}
          mediaType={mediaType}
          onLoading={(asset) => {
            if (asset) setUploading({ state: "sending", progress: asset.progress });
          }}
          onUploadSuccess={(record) => {
            setUploading(null);
            editor.current?.sendMessage({ type: "updateComponent", componentName: mediaType, props: getMediaComponentProps(record) });
          }}
          onError={(error) => setUploading({ state: "failed", message: errorText(error, __("The file could not be uploaded.")) })}
        />
      ))}
      {uploading?.state === "sending" ? (
        <div className="editor-upload-status" role="status" data-testid="Editor.Upload.Progress">
          <progress max={1} value={uploading.progress} aria-label={__("Uploading…")} />
          <span>{__("Uploading… %s", `${Math.round(uploading.progress * 100)}%`)}</span>
        </div>
      ) : uploading?.state === "failed" ? (
        <div className="editor-upload-status editor-upload-failed" role="alert" data-testid="Editor.Upload.Error">
          <span>{uploading.message}</span>
          <button type="button" className="editor-upload-dismiss" aria-label={__("Close")} onClick={() => setUploading(null)}>
            ×
          </button>
        </div>
      ) : null}
    </>
  );
});
