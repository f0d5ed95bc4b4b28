"use client";

// The rich editor in the doc editor's text slot, rendered on the client only, with its insert menu.
import dynamic from "next/dynamic";
import { forwardRef, useCallback, useImperativeHandle, useMemo, useRef, useState } from "react";
import type { DocContentEditorHandle, DocContentEditorProps } from "@/screens/doc-editor/contentEditor";
import { ComponentPickerMenu } from "./picker/ComponentPickerMenu";
import { preloadMdxEditor } from "./preloadMdxEditor";
import { pickerInsertRequest } from "./rich/componentInsertion";
import type { MdxEditorHandle } from "./rich/editorMessages";

const Editor = dynamic(() => preloadMdxEditor().then((module) => module.MdxEditor), { ssr: false });

export const RichContentEditor = forwardRef<DocContentEditorHandle, DocContentEditorProps>(function RichContentEditor({ value, onChange, onBlur, onLeaveAtStart, panelControl }, ref) {
  const editor = useRef<MdxEditorHandle>(null);
  const [menu, setMenu] = useState<{ parentComponentName?: string } | null>(null);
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
            onChoose={(componentName) => {
              setMenu(null);
              editor.current?.sendMessage(pickerInsertRequest(componentName));
            }}
          />
        </div>
      ) : null,
    [menu],
  );
  return useMemo(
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
});
