import { $dfs } from "@lexical/utils";
import type { LexicalEditor, LexicalNode, NodeKey } from "lexical";
import type { Root, RootContent } from "mdast";
import type { JsxElement } from "@/editor/conditions/referenceOptions";

// The components of the text as the editor holds them: every component node of the rich text, in depth-first
// order, with what it holds. Conditions found here point at the editor's own elements, so they can be written back.

interface ComponentNode extends LexicalNode {
  getMdastNode(): JsxElement;
  setMdastNode(node: JsxElement): void;
}

const isComponentNode = (node: LexicalNode): node is ComponentNode => node.getType() === "jsx" && typeof (node as Partial<ComponentNode>).getMdastNode === "function";

/** The text's components as one tree, leaving out the node `skip` (a frame's own). */
export function readComponentTree(editor: LexicalEditor, skip: NodeKey | null): Root {
  return editor.getEditorState().read(() => ({
    type: "root",
    children: $dfs()
      .map(({ node }) => node)
      .filter((node): node is ComponentNode => isComponentNode(node) && node.getKey() !== skip)
      .map((node) => node.getMdastNode() as RootContent),
  }));
}

/** A copy of `node` with `target` (found by identity) replaced wherever it is inside; null when it is not. */
function replaceInNode<N>(node: N, target: JsxElement, replacement: JsxElement): N | null {
  if ((node as unknown) === target) return replacement as N;
  const children = (node as { children?: unknown[] }).children;
  if (!Array.isArray(children)) return null;
  for (let index = 0; index < children.length; index += 1) {
    const replaced = replaceInNode(children[index], target, replacement);
    if (replaced) return { ...node, children: children.map((child, at) => (at === index ? replaced : child)) };
  }
  return null;
}

/** Writes a changed element into whichever component node of the editor holds it; false when none does. */
export function $replaceComponentElement(target: JsxElement, replacement: JsxElement): boolean {
  for (const { node } of $dfs()) {
    if (!isComponentNode(node)) continue;
    const written = replaceInNode(node.getMdastNode(), target, replacement);
    if (written) {
      node.setMdastNode(written);
      return true;
    }
  }
  return false;
}
