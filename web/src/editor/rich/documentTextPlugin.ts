// Teaches the rich editor the document format's own marks and maths, through the same module the reader uses.
import {
  addExportVisitor$,
  addImportVisitor$,
  addLexicalNode$,
  addMdastExtension$,
  addSyntaxExtension$,
  addToMarkdownExtension$,
  createActiveEditorSubscription$,
  realmPlugin,
  type LexicalExportVisitor,
  type MdastImportVisitor,
} from "@mdxeditor/editor";
import type { Nodes, Parent, PhrasingContent } from "mdast";
import type { InlineMath, Math } from "mdast-util-math";
import { $createParagraphNode, type ElementNode } from "lexical";
import { mathFromMarkdown, mathToMarkdown } from "mdast-util-math";
import { math } from "micromark-extension-math";
import type { Construct, Extension as SyntaxExtension } from "micromark-util-types";
import {
  canJoinColorMarks,
  colorEmoji,
  colorMarkContent,
  colorMarkFromMarkdown,
  colorMarkKey,
  colorMarkSyntax,
  colorMarkToMarkdown,
  createColorMark,
  joinColorMarks,
  splitAdjacentMark,
  type ColorMark,
} from "@/documents/mdx/mdxText";
import { $createColorNode, $isColorNode, HighlightColorNode, TextColorNode, colorNodeMarkType, type ColorNode } from "./colorNodes";
import { $createInlineMathNode, $isInlineMathNode, InlineMathNode } from "./InlineMathNode";
import { registerPendingColor } from "./colorCommands";
import { colorVariableOf, readColorStyle } from "./colorStyle";

// The editor's core reads "==" by another rule; ours is tried first so both readers agree on every text.
function tryFirst(extension: SyntaxExtension): SyntaxExtension {
  const first = (construct: Construct): Construct => ({ ...construct, add: "before" });
  const text = Object.fromEntries(
    Object.entries(extension.text ?? {}).map(([code, construct]) => [code, Array.isArray(construct) ? construct.map(first) : first(construct as Construct)]),
  );
  return { ...extension, text };
}

const ColorMarkImport: MdastImportVisitor<ColorMark> = {
  testNode: (node) => node.type === "mark" || node.type === "textColor",
  visitNode({ mdastNode, actions, lexicalParent }) {
    const parts = mdastNode.type === "mark" ? splitAdjacentMark(mdastNode) : [mdastNode];
    if (parts.length > 1) {
      for (const part of parts) ColorMarkImport.visitNode({ mdastNode: part, actions, lexicalParent } as Parameters<typeof ColorMarkImport.visitNode>[0]);
      return;
    }
    const key = colorMarkKey(mdastNode);
    mdastNode.children = colorMarkContent(mdastNode);
    const inherited = actions.getParentStyle();
    const own = `${colorVariableOf(mdastNode.type)}: ${key}`;
    // Split parts are new nodes: they take the mark's place in the style and format records explicitly.
    actions.addStyle(inherited ? `${inherited}; ${own}` : own, mdastNode);
    actions.addFormatting(0, mdastNode);
    actions.visitChildren(mdastNode, lexicalParent);
  },
};

const ColoredTextImport: MdastImportVisitor<Nodes> = {
  testNode: "text",
  priority: 100,
  visitNode({ mdastNode, actions }) {
    const color = readColorStyle(actions.getParentStyle());
    if (!color || mdastNode.type !== "text") return actions.nextVisitor();
    const node = $createColorNode(color.type, mdastNode.value, color.key);
    node.setFormat(actions.getParentFormatting());
    if (color.rest) node.setStyle(color.rest);
    actions.addAndStepInto(node);
  },
};

// Formats of a coloured run, outermost first, written around its mark.
const FORMAT_WRAPPERS: ReadonlyArray<[format: "underline" | "superscript" | "subscript" | "italic" | "bold" | "strikethrough", create: () => Parent]> = [
  ["underline", () => ({ type: "mdxJsxTextElement", name: "u", attributes: [], children: [] }) as Parent],
  ["superscript", () => ({ type: "mdxJsxTextElement", name: "sup", attributes: [], children: [] }) as Parent],
  ["subscript", () => ({ type: "mdxJsxTextElement", name: "sub", attributes: [], children: [] }) as Parent],
  ["italic", () => ({ type: "emphasis", children: [] })],
  ["bold", () => ({ type: "strong", children: [] })],
  ["strikethrough", () => ({ type: "delete", children: [] })],
];

const ColorNodeExport: LexicalExportVisitor<ColorNode, ColorMark> = {
  testLexicalNode: $isColorNode,
  priority: 100,
  visitLexicalNode({ lexicalNode, mdastParent, actions }) {
    let parent: Parent = mdastParent;
    const style = lexicalNode.getStyle();
    if (style) {
      parent = actions.appendToParent(parent, {
        type: "mdxJsxTextElement",
        name: "span",
        attributes: [{ type: "mdxJsxAttribute", name: "style", value: style }],
        children: [],
      } as PhrasingContent) as Parent;
    }
    for (const [format, create] of FORMAT_WRAPPERS) {
      if (lexicalNode.hasFormat(format)) parent = actions.appendToParent(parent, create() as PhrasingContent) as Parent;
    }
    const type = colorNodeMarkType(lexicalNode);
    const key = lexicalNode.getColorKey();
    actions.appendToParent(parent, createColorMark(type, [{ type: "text", value: `${colorEmoji(key)}${lexicalNode.getTextContent()}` }]));
  },
  shouldJoin: (previous, current) => canJoinColorMarks(previous as Nodes, current),
  join: (previous, current) => joinColorMarks(previous as unknown as ColorMark, current as unknown as ColorMark) as unknown as typeof previous,
};

const InlineMathImport: MdastImportVisitor<InlineMath> = {
  testNode: "inlineMath",
  visitNode({ mdastNode, actions }) {
    actions.addAndStepInto($createInlineMathNode(mdastNode.value));
  },
};

// Display maths is a chip alone in its paragraph, written back as its "$$" block.
const DisplayMathImport: MdastImportVisitor<Math> = {
  testNode: "math",
  visitNode({ mdastNode, lexicalParent }) {
    (lexicalParent as ElementNode).append($createParagraphNode().append($createInlineMathNode(mdastNode.value, true)));
  },
};

const InlineMathExport: LexicalExportVisitor<InlineMathNode, InlineMath | Math> = {
  testLexicalNode: $isInlineMathNode,
  visitLexicalNode({ lexicalNode, mdastParent, actions }) {
    const value = lexicalNode.getLatex();
    actions.appendToParent(mdastParent, (lexicalNode.isDisplay() ? { type: "math", value } : { type: "inlineMath", value }) as InlineMath);
  },
};

/** Highlights and coloured text with their colour emoji, and inline mathematics between single dollars. */
export const documentTextPlugin = realmPlugin({
  init(realm) {
    realm.pubIn({
      [addSyntaxExtension$]: [...colorMarkSyntax().map(tryFirst), math()],
      [addMdastExtension$]: [...colorMarkFromMarkdown(), mathFromMarkdown()],
      [addToMarkdownExtension$]: [colorMarkToMarkdown(), mathToMarkdown()],
      [addLexicalNode$]: [HighlightColorNode, TextColorNode, InlineMathNode],
      [addImportVisitor$]: [ColorMarkImport, ColoredTextImport, InlineMathImport, DisplayMathImport],
      [addExportVisitor$]: [ColorNodeExport, InlineMathExport],
      [createActiveEditorSubscription$]: registerPendingColor,
    });
  },
});
