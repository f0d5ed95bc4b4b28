"use client";

// A frame's nested editor that stays one with the text it edits. An undo or redo can change either side alone: the
// rich text's own step gives the element its earlier content while the nested editor keeps showing the later one,
// and a step of the nested editor changes what it shows while the element keeps the later content. Each side
// follows the other here, as part of the same step.
import {
  NestedLexicalEditor,
  addNestedEditorChild$,
  codeBlockEditorDescriptors$,
  defaultCodeBlockLanguage$,
  directiveDescriptors$,
  exportLexicalTreeToMdast,
  exportVisitors$,
  importMdastTreeToLexical,
  importVisitors$,
  jsxComponentDescriptors$,
  jsxIsAvailable$,
  realmPlugin,
  useCellValues,
  useNestedEditorContext,
} from "@mdxeditor/editor";
import { useLexicalComposerContext } from "@lexical/react/LexicalComposerContext";
import { $addUpdateTag, $getNodeByKey, $getRoot, HISTORIC_TAG, type LexicalNode } from "lexical";
import type { RootContent } from "mdast";
import type { MdxJsxFlowElement } from "mdast-util-mdx";
import { createContext, useCallback, useContext, useEffect, useRef } from "react";
import { writeMdxText } from "@/documents/mdx/mdxText";

type Content = MdxJsxFlowElement["children"];

interface ContentAccess {
  getContent: (node: MdxJsxFlowElement) => Content;
  getUpdatedMdastNode: (node: MdxJsxFlowElement, children: Content) => MdxJsxFlowElement;
}

/** An element's own children, the content of a component with free content. */
export const ownContent = (node: MdxJsxFlowElement): Content => node.children;
export const withOwnContent = (node: MdxJsxFlowElement, children: Content): MdxJsxFlowElement => ({ ...node, children });

const ContentAccessContext = createContext<ContentAccess | null>(null);

/** A block nested editor over the part of the element that `getContent` finds and `getUpdatedMdastNode` replaces. */
export function FollowingNestedEditor(access: ContentAccess) {
  return (
    <ContentAccessContext.Provider value={access}>
      <NestedLexicalEditor<MdxJsxFlowElement> block getContent={access.getContent} getUpdatedMdastNode={access.getUpdatedMdastNode as (node: MdxJsxFlowElement, children: unknown[]) => MdxJsxFlowElement} />
    </ContentAccessContext.Provider>
  );
}

/** The same content written as text: positions and the editors' own identifiers do not count. */
const sameContent = (a: readonly RootContent[], b: readonly RootContent[]) => writeMdxText({ type: "root", children: [...a] }) === writeMdxText({ type: "root", children: [...b] });

interface ElementNode extends LexicalNode {
  getMdastNode(): MdxJsxFlowElement;
  setMdastNode(node: MdxJsxFlowElement): void;
}

/** Keeps one nested editor and its element's content together; rendered inside every nested editor of the text. */
function FollowStoredContent() {
  const access = useContext(ContentAccessContext);
  const [editor] = useLexicalComposerContext();
  const { parentEditor, lexicalNode, mdastNode } = useNestedEditorContext<MdxJsxFlowElement>();
  const [importVisitors, exportVisitors, jsxComponentDescriptors, jsxIsAvailable, directiveDescriptors, codeBlockEditorDescriptors, defaultCodeBlockLanguage] = useCellValues(
    importVisitors$,
    exportVisitors$,
    jsxComponentDescriptors$,
    jsxIsAvailable$,
    directiveDescriptors$,
    codeBlockEditorDescriptors$,
    defaultCodeBlockLanguage$,
  );

  const shown = useCallback(
    (): Content =>
      editor.getEditorState().read(() => exportLexicalTreeToMdast({ root: $getRoot(), visitors: exportVisitors, jsxComponentDescriptors, jsxIsAvailable, addImportStatements: false }).children as Content),
    [editor, exportVisitors, jsxComponentDescriptors, jsxIsAvailable],
  );

  // The element's content changed from outside (an undo of the rich text): the editor shows it, as the same step.
  const stored = access?.getContent(mdastNode) ?? null;
  const previous = useRef(stored);
  useEffect(() => {
    const before = previous.current;
    previous.current = stored;
    if (!stored || !before || before === stored || sameContent(before, stored) || sameContent(shown(), stored)) return;
    editor.update(
      () => {
        $getRoot().clear();
        importMdastTreeToLexical({
          root: $getRoot(),
          mdastRoot: { type: "root", children: stored.length > 0 ? stored : [{ type: "paragraph", children: [] }] },
          visitors: importVisitors,
          directiveDescriptors,
          codeBlockEditorDescriptors,
          defaultCodeBlockLanguage,
          jsxComponentDescriptors,
        });
      },
      { tag: HISTORIC_TAG },
    );
  });

  // An undo or redo inside the editor: the element takes what it shows, without a step of its own.
  useEffect(() => {
    if (!access) return;
    return editor.registerUpdateListener(({ tags }) => {
      if (!tags.has(HISTORIC_TAG)) return;
      const content = shown();
      parentEditor.update(
        () => {
          const node = $getNodeByKey(lexicalNode.getKey()) as ElementNode | null;
          if (!node) return;
          const current = node.getMdastNode();
          if (sameContent(access.getContent(current), content)) return;
          $addUpdateTag(HISTORIC_TAG);
          node.setMdastNode(access.getUpdatedMdastNode(structuredClone(current), content));
        },
        { discrete: true },
      );
    });
  }, [access, editor, parentEditor, lexicalNode, shown]);
  return null;
}

/** Puts the follower into every nested editor; those not made by `FollowingNestedEditor` are left alone. */
export const followingNestedEditorsPlugin = realmPlugin({
  init(realm) {
    realm.pub(addNestedEditorChild$, FollowStoredContent);
  },
});
