"use client";

// The editor core's image block draws itself again after every change of the text, to learn whether it has been
// selected as a block; in a long document with many pictures that is most of a key's work. Here each image block
// hears only the changes where a block is selected before or after, the only ones it looks at.
import { ImageNode, addImportVisitor$, addLexicalNode$, realmPlugin, type MdastImportVisitor } from "@mdxeditor/editor";
import { LexicalComposerContext, useLexicalComposerContext } from "@lexical/react/LexicalComposerContext";
import { $getSelection, $isNodeSelection, type EditorConfig, type EditorState, type LexicalEditor, type SerializedLexicalNode } from "lexical";
import type { Image } from "mdast";
import { useMemo, type ReactElement, type ReactNode } from "react";

type UpdateListener = Parameters<LexicalEditor["registerUpdateListener"]>[0];

const blockSelected = (state: EditorState) => state.read(() => $isNodeSelection($getSelection()));

/** The same editor, whose update listeners hear only the updates with a block selected before or after. */
export function blockSelectionUpdatesOnly(editor: LexicalEditor): LexicalEditor {
  return new Proxy(editor, {
    get(target, property) {
      if (property === "registerUpdateListener") {
        return (listener: UpdateListener) =>
          target.registerUpdateListener((update) => {
            if (blockSelected(update.editorState) || blockSelected(update.prevEditorState)) listener(update);
          });
      }
      const value: unknown = Reflect.get(target, property, target);
      return typeof value === "function" ? value.bind(target) : value;
    },
  });
}

function BlockSelectionUpdatesOnly({ children }: { children: ReactNode }) {
  const [editor, context] = useLexicalComposerContext();
  const value = useMemo(() => [blockSelectionUpdatesOnly(editor), context] as const, [editor, context]);
  return <LexicalComposerContext.Provider value={value as never}>{children}</LexicalComposerContext.Provider>;
}

/** A picture of the text, written back as the core's images are. */
class DocumentImageNode extends ImageNode {
  static getType(): string {
    return "document-image";
  }

  static clone(node: DocumentImageNode): DocumentImageNode {
    return new DocumentImageNode(node.getSrc(), node.getAltText(), node.getTitle(), node.getWidth(), node.getHeight(), node.getRest(), node.getKey());
  }

  static importJSON(json: SerializedLexicalNode & { src: string; altText: string; title?: string; width?: number; height?: number }): DocumentImageNode {
    return new DocumentImageNode(json.src, json.altText, json.title, json.width, json.height);
  }

  decorate(editor: LexicalEditor, config: EditorConfig): ReactElement {
    return <BlockSelectionUpdatesOnly>{super.decorate(editor, config)}</BlockSelectionUpdatesOnly>;
  }
}

const MarkdownImageImport: MdastImportVisitor<Image> = {
  testNode: "image",
  priority: 100,
  visitNode({ mdastNode, actions }) {
    actions.addAndStepInto(new DocumentImageNode(mdastNode.url, mdastNode.alt ?? "", mdastNode.title ?? ""));
  },
};

/** Images of the text in Markdown image syntax are read as quiet image blocks. */
export const quietImagesPlugin = realmPlugin({
  init(realm) {
    realm.pubIn({ [addLexicalNode$]: DocumentImageNode, [addImportVisitor$]: MarkdownImageImport });
  },
});

