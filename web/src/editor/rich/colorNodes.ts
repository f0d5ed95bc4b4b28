// Highlighted and coloured runs of text in the rich editor: text nodes that carry a colour key.
import {
  $applyNodeReplacement,
  TextNode,
  type EditorConfig,
  type LexicalNode,
  type NodeKey,
  type SerializedTextNode,
  type Spread,
} from "lexical";
import { DEFAULT_HIGHLIGHT_COLOR_KEY, getHighlightColor } from "@/documents/model/highlightColors";
import type { ColorMarkType } from "@/documents/mdx/mdxText";

export type SerializedHighlightColorNode = Spread<{ highlightColorKey: string; type: "highlight-color"; version: 1 }, SerializedTextNode>;
export type SerializedTextColorNode = Spread<{ textColorKey: string; type: "text-color"; version: 1 }, SerializedTextNode>;

function paint(dom: HTMLElement, key: string, withBackground: boolean): void {
  const color = getHighlightColor(key);
  dom.style.color = color.textColor;
  dom.dataset.colorKey = color.key;
  if (withBackground) {
    dom.style.backgroundColor = color.background;
    dom.style.borderRadius = "4px";
    dom.style.padding = "0 0.15em";
  }
}

export class HighlightColorNode extends TextNode {
  __highlightColorKey: string;

  static getType(): string {
    return "highlight-color";
  }

  static clone(node: HighlightColorNode): HighlightColorNode {
    return new HighlightColorNode(node.__text, node.__highlightColorKey, node.__key);
  }

  constructor(text = "", colorKey: string = DEFAULT_HIGHLIGHT_COLOR_KEY, key?: NodeKey) {
    super(text, key);
    this.__highlightColorKey = colorKey;
  }

  getColorKey(): string {
    return this.getLatest().__highlightColorKey;
  }

  createDOM(config: EditorConfig): HTMLElement {
    const dom = super.createDOM(config);
    paint(dom, this.__highlightColorKey, true);
    return dom;
  }

  updateDOM(previous: this, dom: HTMLElement, config: EditorConfig): boolean {
    const replaced = super.updateDOM(previous, dom, config);
    if (previous.__highlightColorKey !== this.__highlightColorKey) paint(dom, this.__highlightColorKey, true);
    return replaced;
  }

  static importJSON(json: SerializedHighlightColorNode): HighlightColorNode {
    return $createHighlightColorNode(json.text, json.highlightColorKey).updateFromJSON(json);
  }

  exportJSON(): SerializedHighlightColorNode {
    return { ...super.exportJSON(), highlightColorKey: this.getColorKey(), type: "highlight-color", version: 1 };
  }
}

export class TextColorNode extends TextNode {
  __textColorKey: string;

  static getType(): string {
    return "text-color";
  }

  static clone(node: TextColorNode): TextColorNode {
    return new TextColorNode(node.__text, node.__textColorKey, node.__key);
  }

  constructor(text = "", colorKey: string = DEFAULT_HIGHLIGHT_COLOR_KEY, key?: NodeKey) {
    super(text, key);
    this.__textColorKey = colorKey;
  }

  getColorKey(): string {
    return this.getLatest().__textColorKey;
  }

  createDOM(config: EditorConfig): HTMLElement {
    const dom = super.createDOM(config);
    paint(dom, this.__textColorKey, false);
    return dom;
  }

  updateDOM(previous: this, dom: HTMLElement, config: EditorConfig): boolean {
    const replaced = super.updateDOM(previous, dom, config);
    if (previous.__textColorKey !== this.__textColorKey) paint(dom, this.__textColorKey, false);
    return replaced;
  }

  static importJSON(json: SerializedTextColorNode): TextColorNode {
    return $createTextColorNode(json.text, json.textColorKey).updateFromJSON(json);
  }

  exportJSON(): SerializedTextColorNode {
    return { ...super.exportJSON(), textColorKey: this.getColorKey(), type: "text-color", version: 1 };
  }
}

function $createHighlightColorNode(text: string, colorKey: string): HighlightColorNode {
  return $applyNodeReplacement(new HighlightColorNode(text, colorKey));
}

function $createTextColorNode(text: string, colorKey: string): TextColorNode {
  return $applyNodeReplacement(new TextColorNode(text, colorKey));
}

export type ColorNode = HighlightColorNode | TextColorNode;

export function $isColorNode(node: LexicalNode | null | undefined): node is ColorNode {
  return node instanceof HighlightColorNode || node instanceof TextColorNode;
}

export function colorNodeMarkType(node: ColorNode): ColorMarkType {
  return node instanceof HighlightColorNode ? "mark" : "textColor";
}

export function $createColorNode(type: ColorMarkType, text: string, colorKey: string): ColorNode {
  return type === "mark" ? $createHighlightColorNode(text, colorKey) : $createTextColorNode(text, colorKey);
}
