"use client";

// The items of layout blocks are edited only as their text.
import type { JsxEditorProps } from "@mdxeditor/editor";
import { FollowingNestedEditor, ownContent, withOwnContent } from "./FollowingNestedEditor";

export function NestedItemEditor(_props: JsxEditorProps) {
  return <FollowingNestedEditor getContent={ownContent} getUpdatedMdastNode={withOwnContent} />;
}
