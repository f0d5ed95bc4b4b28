"use client";

// Colouring text from the toolbar: a range is recoloured at once; at a caret the colour waits as a pending style
// and the text typed next takes it.
import { activeEditor$, useCellValues } from "@mdxeditor/editor";
import { $createTextNode, $getSelection, $isRangeSelection, $isTextNode, TextNode, type LexicalEditor, type LexicalNode } from "lexical";
import { useCallback, useEffect, useState } from "react";
import { parseHighlightColorText } from "@/documents/model/highlightColors";
import type { ColorMarkType } from "@/documents/mdx/mdxText";
import { $createColorNode, $isColorNode, colorNodeMarkType } from "./colorNodes";
import { colorVariableOf as variableOf, readColorStyle } from "./colorStyle";

function withoutVariable(style: string, variable: string): string {
  return style
    .split(";")
    .map((part) => part.trim())
    .filter((part) => part && !part.startsWith(`${variable}:`))
    .join("; ");
}

function withVariable(style: string, variable: string, key: string): string {
  const rest = withoutVariable(style, variable);
  return rest ? `${rest}; ${variable}: ${key}` : `${variable}: ${key}`;
}

function $replaceWithColor(node: TextNode, type: ColorMarkType, key: string): void {
  const colored = $createColorNode(type, parseHighlightColorText(node.getTextContent()).text, key);
  colored.setFormat(node.getFormat());
  const style = withoutVariable(node.getStyle(), variableOf(type));
  if (style) colored.setStyle(style);
  node.replace(colored);
}

function $applyColor(type: ColorMarkType, key: string): void {
  const selection = $getSelection();
  if (!$isRangeSelection(selection)) return;
  if (selection.isCollapsed()) {
    selection.setStyle(withVariable(selection.style, variableOf(type), key));
    return;
  }
  for (const node of selection.extract()) if ($isTextNode(node)) $replaceWithColor(node, type, key);
}

function $removeColor(type: ColorMarkType): void {
  const selection = $getSelection();
  if (!$isRangeSelection(selection)) return;
  const variable = variableOf(type);
  if (!selection.isCollapsed()) {
    for (const node of selection.extract()) {
      if (!$isColorNode(node) || colorNodeMarkType(node) !== type) continue;
      const plain = $createTextNode(node.getTextContent());
      plain.setFormat(node.getFormat());
      plain.setStyle(node.getStyle());
      node.replace(plain);
    }
    return;
  }
  if (readColorStyle(selection.style)?.type === type) {
    selection.setStyle(withoutVariable(selection.style, variable));
    return;
  }
  const node = selection.anchor.getNode();
  if (!$isColorNode(node) || colorNodeMarkType(node) !== type) return;
  const offset = selection.anchor.offset;
  const size = node.getTextContentSize();
  if (size === 0) node.remove();
  else if (offset === 0) node.selectPrevious();
  else if (offset === size) node.selectNext();
  else node.splitText(offset)[0].selectNext(0, 0);
}

/** The colour shown as active: the pending one at a caret, else the one all coloured text in the range shares. */
function $activeColor(type: ColorMarkType): string | null {
  const selection = $getSelection();
  if (!$isRangeSelection(selection)) return null;
  if (selection.isCollapsed()) {
    const pending = readColorStyle(selection.style);
    if (pending?.type === type) return pending.key;
    const node = selection.anchor.getNode();
    return $isColorNode(node) && colorNodeMarkType(node) === type ? node.getColorKey() : null;
  }
  const keys = new Set<string | null>();
  for (const node of selection.getNodes()) {
    if (!$isTextNode(node) || node.getTextContent().trim() === "") continue;
    keys.add($isColorNode(node) && colorNodeMarkType(node) === type ? node.getColorKey() : null);
  }
  return keys.size === 1 ? [...keys][0] : null;
}

/** Plain text typed with a pending colour becomes coloured text of that colour. */
export function registerPendingColor(editor: LexicalEditor): () => void {
  return editor.registerNodeTransform(TextNode, (node: LexicalNode) => {
    if (!$isTextNode(node) || $isColorNode(node)) return;
    const color = readColorStyle(node.getStyle());
    if (color) $replaceWithColor(node, color.type, color.key);
  });
}

export function useColorCommands() {
  const [editor] = useCellValues(activeEditor$);
  const [active, setActive] = useState<Record<ColorMarkType, string | null>>({ mark: null, textColor: null });
  useEffect(() => {
    if (!editor) return;
    return editor.registerUpdateListener(({ editorState }) =>
      editorState.read(() => setActive({ mark: $activeColor("mark"), textColor: $activeColor("textColor") })),
    );
  }, [editor]);
  const apply = useCallback((type: ColorMarkType, key: string) => editor?.update(() => $applyColor(type, key)), [editor]);
  const remove = useCallback((type: ColorMarkType) => editor?.update(() => $removeColor(type)), [editor]);
  return { apply, remove, activeColor: (type: ColorMarkType) => active[type] };
}
