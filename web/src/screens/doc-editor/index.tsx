"use client";

// The editor's two routes with what they host: the rich and source editors and the assistant plug in here.
import { RichContentEditor } from "@/editor/RichContentEditor";
import { AssistantPanel } from "@/screens/assistant/AssistantPanel";
import { DocCreateScreen, DocUpdateScreen, type DocEditorExtras } from "./DocEditorScreens";
import { PublishMenu } from "./publish/PublishMenu";
import { SourceContentEditor } from "./SourceContentEditor";

const extras: DocEditorExtras = {
  editors: { edit: RichContentEditor, source: SourceContentEditor },
  renderShareMenu: ({ trigger, onBeforeShare }) => <PublishMenu trigger={trigger} onBeforeShare={onBeforeShare} />,
  assistant: <AssistantPanel />,
};

export function DocCreateEditor() {
  return <DocCreateScreen {...extras} />;
}

export function DocUpdateEditor() {
  return <DocUpdateScreen {...extras} />;
}
