// What the editor does on a message from its host or toolbar: components, media, links and maths go into the text
// at the caret, in the nested editor that has the focus if any.
import {
  NESTED_EDITOR_UPDATED_COMMAND,
  activeEditor$,
  insertCodeBlock$,
  insertMarkdown$,
  insertTable$,
  insertThematicBreak$,
  openLinkEditDialog$,
  rootEditor$,
  type Realm,
} from "@mdxeditor/editor";
import { $createLinkNode } from "@lexical/link";
import { $createParagraphNode, $createTextNode, $getNodeByKey, $getRoot, $getSelection, $isRangeSelection, type LexicalEditor } from "lexical";
import type { Root } from "mdast";
import { getMediaComponentKind } from "@/data/uploads/media";
import { writeMdxText } from "@/documents/mdx/mdxText";
import { $isInlineMathNode } from "./InlineMathNode";
import { focusWhenShown } from "@/editor/forms/focusWhenShown";
import { insertionAttributes } from "./componentInsertion";
import type { EditorMessage } from "./editorMessages";
import { $insertComponentElement, componentElement } from "./insertComponent";

/** The Markdown of one image, escaped by the document text writer. */
function imageMarkdown(src: string, alt: string): string {
  const tree: Root = { type: "root", children: [{ type: "paragraph", children: [{ type: "image", url: src, alt }] }] };
  return writeMdxText(tree).trim();
}

export interface Editors {
  root: LexicalEditor | null;
  active: LexicalEditor | null;
  publish: { insertMarkdown(text: string): void; openLink(): void; insertTable(): void; insertBreak(): void; insertCode(): void };
}

export function editorsOf(realm: Realm | null): Editors | null {
  if (!realm) return null;
  return {
    root: realm.getValue(rootEditor$),
    active: realm.getValue(activeEditor$) ?? realm.getValue(rootEditor$),
    publish: {
      insertMarkdown: (text) => realm.pub(insertMarkdown$, text),
      openLink: () => realm.pub(openLinkEditDialog$),
      insertTable: () => realm.pub(insertTable$, { rows: 3, columns: 3 }),
      insertBreak: () => realm.pub(insertThematicBreak$),
      insertCode: () => realm.pub(insertCodeBlock$, {}),
    },
  };
}

export function applyMessage(editors: Editors, message: EditorMessage, replaceContent: (text: string) => void): void {
  const target = editors.active ?? editors.root;
  switch (message.type) {
    case "replaceContent":
      replaceContent(message.content);
      return;
    case "insertMath": {
      const latex = message.latex.trim();
      if (!latex) return;
      editors.publish.insertMarkdown(`$${latex}$ `);
      target?.focus();
      return;
    }
    case "updateMath": {
      const latex = message.latex.trim();
      target?.update(() => {
        const node = $getNodeByKey(message.nodeKey);
        if ($isInlineMathNode(node)) node.setLatex(latex);
      });
      target?.focus();
      return;
    }
    case "updateComponent":
      insertComponent(editors, message.componentName, message.props ?? {});
  }
}

function insertComponent(editors: Editors, name: string | undefined, props: Record<string, unknown>): void {
  const target = editors.active ?? editors.root;
  if (!name || !target) return;
  const kind = getMediaComponentKind(name);
  if (kind === "image" || kind === "video" || kind === "audio") {
    const source = props.source as { uri?: unknown } | undefined;
    const src = String(props.src ?? source?.uri ?? "");
    editors.publish.insertMarkdown(imageMarkdown(src, String(props.altText ?? "")));
    return;
  }
  if (kind === "file") {
    const href = String(props.href ?? "");
    target.update(() => {
      const link = $createLinkNode(href).append($createTextNode(String(props.name ?? href)));
      const selection = $getSelection();
      if ($isRangeSelection(selection)) selection.insertNodes([link]);
      else $getRoot().append($createParagraphNode().append(link));
    });
    return;
  }
  if (name === "Link") return editors.publish.openLink();
  if (name === "Table") return editors.publish.insertTable();
  if (name === "Separator") return editors.publish.insertBreak();
  if (name === "CodeBlock") return editors.publish.insertCode();
  const element = componentElement(name, insertionAttributes(name, props));
  let key: string | null = null;
  // At once, so that a nested editor hands its new text to the element around it right away.
  target.update(
    () => {
      key = $insertComponentElement(element).getKey();
    },
    { discrete: true },
  );
  target.focus();
  target.dispatchCommand(NESTED_EDITOR_UPDATED_COMMAND, undefined);
  setTimeout(() => {
    target.getEditorState().read(() => {
      const node = key ? $getNodeByKey(key) : null;
      if (node && "select" in node && typeof node.select === "function") node.select();
    });
    const frame = key ? target.getElementByKey(key) : null;
    // The caret goes to the new component's first field once its form has loaded.
    if (frame) focusWhenShown(frame, FIELD);
  });
}

const FIELD = 'input:not([type="checkbox"]):not([type="radio"]):not([type="range"]):not([disabled]), textarea:not([disabled]), [contenteditable="true"]';
