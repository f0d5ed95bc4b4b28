// Placing a new component element in the text: on the author's empty line when there is one, with exactly one
// empty paragraph after it to keep writing in.
import {
  $createParagraphNode,
  $getRoot,
  $getSelection,
  $isElementNode,
  $isParagraphNode,
  $isRangeSelection,
  $isRootNode,
  $insertNodes,
  $parseSerializedNode,
  type LexicalNode,
} from "lexical";
import type { MdxJsxFlowElement } from "mdast-util-mdx";

const isEmptyParagraph = (node: LexicalNode | null | undefined): boolean => $isParagraphNode(node) && node.getChildrenSize() === 0;

export function componentElement(name: string, attributes: Record<string, string>): MdxJsxFlowElement {
  return {
    type: "mdxJsxFlowElement",
    name,
    attributes: Object.entries(attributes).map(([attributeName, value]) => ({ type: "mdxJsxAttribute", name: attributeName, value })),
    children: [],
  };
}

/** Inserts the element into the editor being updated and answers its node; the caret goes to the paragraph after it. */
export function $insertComponentElement(element: MdxJsxFlowElement): LexicalNode {
  const root = $getRoot();
  const emptyBefore = new Set(root.getChildren().filter(isEmptyParagraph).map((node) => node.getKey()));
  const node = $parseSerializedNode({ type: "jsx", version: 1, mdastNode: element } as Parameters<typeof $parseSerializedNode>[0]);
  const selection = $getSelection();
  const replaceOrInsert = (at: number) => {
    const children = root.getChildren();
    if (isEmptyParagraph(children[at - 1])) children[at - 1].replace(node);
    else if (isEmptyParagraph(children[at])) children[at].replace(node);
    else root.splice(at, 0, [node]);
  };

  if ($isRangeSelection(selection) && selection.isCollapsed() && $isRootNode(selection.anchor.getNode())) {
    replaceOrInsert(selection.anchor.offset);
  } else if ($isRangeSelection(selection)) {
    const block = selection.anchor.getNode().getTopLevelElement();
    if (selection.isCollapsed() && isEmptyParagraph(block)) block!.replace(node);
    else $insertNodes([node]);
  } else if (selection) {
    $insertNodes([node]);
  } else {
    const last = root.getLastChild();
    if (isEmptyParagraph(last)) last!.replace(node);
    else root.append(node);
  }

  const before = node.getPreviousSibling();
  if (isEmptyParagraph(before) && !emptyBefore.has(before!.getKey())) before!.remove();
  let after = node.getNextSibling();
  if (!isEmptyParagraph(after)) {
    after = $createParagraphNode();
    node.insertAfter(after);
  }
  if ($isElementNode(after)) after.select();
  return node;
}
