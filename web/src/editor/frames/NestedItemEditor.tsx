"use client";

// The items of layout blocks are edited only as their text.
import { NestedLexicalEditor, type JsxEditorProps } from "@mdxeditor/editor";
import type { MdxJsxFlowElement } from "mdast-util-mdx";

export function NestedItemEditor(_props: JsxEditorProps) {
  return (
    <NestedLexicalEditor<MdxJsxFlowElement>
      block
      getContent={(node) => node.children}
      getUpdatedMdastNode={(node, children) => ({ ...node, children: children as MdxJsxFlowElement["children"] })}
    />
  );
}
