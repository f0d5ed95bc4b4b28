"use client";

// The rich editor in the doc editor's text slot, rendered on the client only, with its insert menu.
import dynamic from "next/dynamic";
import { forwardRef, useImperativeHandle, useRef, useState } from "react";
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
  return (
    <Editor
      ref={editor}
      value={value}
      onChange={onChange}
      onBlur={onBlur}
      onLeaveAtStart={onLeaveAtStart}
      panelControl={panelControl}
      onOpenMenu={(request) => setMenu((open) => ("requestEditorKeyboard" in request || open ? null : request))}
      insertComponentMenuContent={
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
        ) : null
      }
    />
  );
});
