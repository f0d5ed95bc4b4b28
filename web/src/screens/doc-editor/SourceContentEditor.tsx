"use client";

import { forwardRef } from "react";
import { PagesAssistantControl, usePanelControlItems } from "@/editor/panels/PagesAssistantControl";
import { SourceEditor, type SourceEditorHandle } from "@/editor/source/SourceEditor";
import type { DocContentEditor, DocContentEditorProps } from "@/editor/contentEditor";

/** The page's text in the source view, as the form's source mode shows it; also where a proposal is reviewed. */
export const SourceContentEditor: DocContentEditor = forwardRef<SourceEditorHandle, DocContentEditorProps>(function SourceContentEditor(
  { value, onChange, reviewSession, onApply, onDiscard, panelControl = {} },
  ref,
) {
  const items = usePanelControlItems(panelControl);
  return (
    <SourceEditor
      ref={ref}
      content={value}
      onChange={onChange}
      reviewSession={reviewSession}
      onApply={onApply}
      onDiscard={onDiscard}
      footerActions={items.length > 0 ? <PagesAssistantControl items={items} {...panelControl} /> : undefined}
    />
  );
});
