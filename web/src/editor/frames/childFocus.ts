// Which container item the author was last in: the frame's node and the item's component name. The insert button
// asks it to choose the picker's parent, so a component inserted inside a tab or a step is one that belongs there.
import { $getNodeByKey, type LexicalEditor, type LexicalNode } from "lexical";

export interface ChildFocus {
  frameKey: string;
  childName: string;
}

let record: ChildFocus | null = null;

/** Remembers the item that took the focus; the record is one for the whole page, the last item overwrites it. */
export function recordChildFocus(next: ChildFocus): void {
  if (record?.frameKey === next.frameKey && record.childName === next.childName) return;
  record = next;
}

const lastChildFocus = (): ChildFocus | null => record;

/** The editor that has the focus, as the editor library reports it: a nested one is held by a frame's node. */
export interface FocusedEditor {
  editorType: string;
  rootNode: LexicalNode | null;
  editorRef?: unknown;
}

interface ElementNode extends LexicalNode {
  getMdastNode(): { name?: string | null };
}

const isElementNode = (node: LexicalNode | null): node is ElementNode => !!node && typeof (node as Partial<ElementNode>).getMdastNode === "function";

/**
 * The parent component of the picker: the item last focused, when the focused editor is one of its frame's; else
 * the component whose nested editor has the focus; else none (the top level).
 */
export function insertMenuParent(focused: FocusedEditor | null, child: ChildFocus | null = lastChildFocus()): string | undefined {
  const holder = focused?.editorType === "lexical" ? (focused.editorRef as LexicalEditor | undefined)?._parentEditor : null;
  const frameKey = focused?.rootNode?.getKey();
  if (!holder || !frameKey) return undefined;
  if (child?.frameKey === frameKey) return child.childName;
  const name = holder.getEditorState().read(() => {
    const node = $getNodeByKey(frameKey);
    return isElementNode(node) ? node.getMdastNode().name : null;
  });
  return name || undefined;
}
