// Inline mathematics in the rich editor: a chip showing the rendered LaTeX; pressing it opens the math view.
import { $applyNodeReplacement, DecoratorNode, type LexicalNode, type NodeKey, type SerializedLexicalNode, type Spread } from "lexical";
import type { ReactNode } from "react";
import { pressOnEnterOrSpace } from "@/ui/keyboardPress";
import { renderMath } from "@/blocks/markdown/MathText";

export type SerializedInlineMathNode = Spread<{ text: string; display?: true; type: "inline_math"; version: 1 }, SerializedLexicalNode>;

export const EDIT_MATH_EVENT = "velkora:edit-math";

export interface EditMathDetail {
  latex: string;
  nodeKey: string;
}

const escapeHtml = (text: string) =>
  text.replace(/[&<>"']/g, (character) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" })[character]!);

/** The chip's markup: KaTeX's MathML, or the escaped LaTeX when it cannot be rendered. */
function mathChipHtml(latex: string): string {
  const rendering = renderMath(latex, false);
  return rendering.ok ? rendering.html : escapeHtml(latex);
}

function MathChip({ latex, nodeKey }: EditMathDetail) {
  const edit = () => window.dispatchEvent(new CustomEvent<EditMathDetail>(EDIT_MATH_EVENT, { detail: { latex, nodeKey } }));
  return (
    <span
      className="mdx-inline-math-chip"
      contentEditable={false}
      data-latex={latex}
      role="button"
      tabIndex={0}
      onClick={edit}
      onKeyDown={pressOnEnterOrSpace(edit)}
      dangerouslySetInnerHTML={{ __html: mathChipHtml(latex) }}
    />
  );
}

export class InlineMathNode extends DecoratorNode<ReactNode> {
  __latex: string;
  /** Written as a "$$" block: a document's display maths stays display maths through the editor. */
  __display: boolean;

  static getType(): string {
    return "inline_math";
  }

  static clone(node: InlineMathNode): InlineMathNode {
    return new InlineMathNode(node.__latex, node.__display, node.__key);
  }

  constructor(latex = "", display = false, key?: NodeKey) {
    super(key);
    this.__latex = latex;
    this.__display = display;
  }

  static importJSON(json: SerializedInlineMathNode & { latex?: string }): InlineMathNode {
    return $createInlineMathNode(json.text ?? json.latex ?? "", json.display === true);
  }

  exportJSON(): SerializedInlineMathNode {
    return { text: this.getLatex(), ...(this.isDisplay() ? { display: true as const } : {}), type: "inline_math", version: 1 };
  }

  isDisplay(): boolean {
    return this.getLatest().__display;
  }

  getLatex(): string {
    return this.getLatest().__latex;
  }

  setLatex(latex: string): this {
    const writable = this.getWritable();
    writable.__latex = latex;
    return writable;
  }

  createDOM(): HTMLElement {
    return document.createElement("span");
  }

  updateDOM(): boolean {
    return false;
  }

  isInline(): boolean {
    return true;
  }

  isIsolated(): boolean {
    return true;
  }

  isKeyboardSelectable(): boolean {
    return false;
  }

  getTextContent(): string {
    return `$${this.__latex}$`;
  }

  decorate(): ReactNode {
    return <MathChip latex={this.__latex} nodeKey={this.__key} />;
  }
}

export function $createInlineMathNode(latex: string, display = false): InlineMathNode {
  return $applyNodeReplacement(new InlineMathNode(latex, display));
}

export function $isInlineMathNode(node: LexicalNode | null | undefined): node is InlineMathNode {
  return node instanceof InlineMathNode;
}
