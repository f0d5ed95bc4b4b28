"use client";

// The editor's two routes with what they host: the rich and source editors plug into `editors` here.
import { RichContentEditor } from "@/editor/RichContentEditor";
import { DocCreateScreen, DocUpdateScreen, type DocEditorExtras } from "./DocEditorScreens";
import { PublishMenu } from "./publish/PublishMenu";
import { SourceContentEditor } from "./SourceContentEditor";

const extras: DocEditorExtras = {
  editors: { edit: RichContentEditor, source: SourceContentEditor },
  renderShareMenu: ({ trigger, onBeforeShare }) => <PublishMenu trigger={trigger} onBeforeShare={onBeforeShare} />,
};

export function DocCreateEditor() {
  return <DocCreateScreen {...extras} />;
}

export function DocUpdateEditor() {
  return <DocUpdateScreen {...extras} />;
}
