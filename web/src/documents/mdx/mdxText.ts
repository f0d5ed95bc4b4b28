// The document text format in one place: the syntax, tree and writer extensions that the reader's compile and the
// editor both use, so that what one reads the other writes back the same way.
import type { Mark, Nodes, Parent, PhrasingContent, Root, TextColor } from "mdast";
import { fromMarkdown, type Extension as FromMarkdownExtension } from "mdast-util-from-markdown";
import { gfmFromMarkdown, gfmToMarkdown } from "mdast-util-gfm";
import { mathFromMarkdown, mathToMarkdown } from "mdast-util-math";
import { mdxFromMarkdown, mdxToMarkdown } from "mdast-util-mdx";
import { toMarkdown, type ConstructName, type Handle, type Options as ToMarkdownExtension, type Unsafe } from "mdast-util-to-markdown";
import { gfm } from "micromark-extension-gfm";
import { math } from "micromark-extension-math";
import { mdxjs } from "micromark-extension-mdxjs";
import type { Extension as SyntaxExtension } from "micromark-util-types";
import { getHighlightColor, parseHighlightColorText, splitAdjacentHighlightText } from "@/documents/model/highlightColors";
import { highlightFromMarkdown, highlightSyntax, textColorFromMarkdown, textColorSyntax } from "./pairedMarkers";
import { eachParent } from "./treeWalk";

export type ColorMarkType = "mark" | "textColor";
export type ColorMark = Mark | TextColor;

/** The two coloured marks' own syntax (the rest of the format comes from GFM, math and MDX). */
export const colorMarkSyntax = (): SyntaxExtension[] => [highlightSyntax(), textColorSyntax()];
export const colorMarkFromMarkdown = (): FromMarkdownExtension[] => [highlightFromMarkdown(), textColorFromMarkdown()];

const mdxTextSyntax = (): SyntaxExtension[] => [mdxjs(), gfm(), math(), ...colorMarkSyntax()];
const mdxTextFromMarkdown = (): FromMarkdownExtension[] => [
  ...mdxFromMarkdown(),
  ...gfmFromMarkdown(),
  mathFromMarkdown(),
  ...colorMarkFromMarkdown(),
];

// Where a doubled marker is literal anyway (link targets, titles, autolinks), it needs no escape.
const literalConstructs: ConstructName[] = ["autolink", "destinationLiteral", "destinationRaw", "reference", "titleQuote", "titleApostrophe"];

function markerUnsafe(character: string): Unsafe[] {
  return [
    { character, inConstruct: "phrasing", after: `\\${character}`, notInConstruct: literalConstructs },
    { character, inConstruct: "phrasing", before: `\\${character}`, notInConstruct: literalConstructs },
  ];
}

function pairedHandler(marker: string): Handle {
  const handle = (node: ColorMark, _parent: unknown, state: Parameters<Handle>[2], info: Parameters<Handle>[3]) => {
    const tracker = state.createTracker(info);
    let value = tracker.move(marker);
    value += state.containerPhrasing(node, { ...tracker.current(), before: value, after: marker[0] });
    value += tracker.move(marker);
    return value;
  };
  return Object.assign(handle, { peek: () => marker[0] }) as Handle;
}

/** Writes highlights between "==" and coloured text between "^^"; a doubled marker in plain text is escaped. */
export function colorMarkToMarkdown(): ToMarkdownExtension {
  return {
    handlers: { mark: pairedHandler("=="), textColor: pairedHandler("^^") },
    unsafe: [...markerUnsafe("="), ...markerUnsafe("^")],
  };
}

const mdxTextToMarkdown = (): ToMarkdownExtension[] => [mdxToMarkdown(), gfmToMarkdown(), mathToMarkdown(), colorMarkToMarkdown()];

export function createColorMark(type: ColorMarkType, children: PhrasingContent[]): ColorMark {
  return type === "mark"
    ? { type: "mark", children, data: { hName: "mark" } }
    : { type: "textColor", children, data: { hName: "TextColor" } };
}

/** The colour key of a mark, chosen by the leading emoji of its first text. */
export function colorMarkKey(mark: ColorMark): string {
  const first = mark.children[0];
  return first?.type === "text" ? parseHighlightColorText(first.value).color.key : getHighlightColor(null).key;
}

export function colorEmoji(key: string): string {
  return getHighlightColor(key).emoji;
}

/** The mark's children without the emoji that chose its colour. */
export function colorMarkContent(mark: ColorMark): PhrasingContent[] {
  const [first, ...rest] = mark.children;
  if (first?.type !== "text") return mark.children;
  const { text } = parseHighlightColorText(first.value);
  return text === "" ? rest : [{ ...first, value: text }, ...rest];
}

/** Marks written back to back ("==🔴a====🟢b==") arrive as one mark; this splits it at each joint. */
export function splitAdjacentMark(mark: Mark): Mark[] {
  const groups: PhrasingContent[][] = [[]];
  for (const child of mark.children) {
    if (child.type !== "text") {
      groups[groups.length - 1].push(child);
      continue;
    }
    splitAdjacentHighlightText(child.value).forEach((part, index) => {
      if (index > 0) groups.push([]);
      if (part !== "") groups[groups.length - 1].push({ type: "text", value: part });
    });
  }
  if (groups.length === 1) return [mark];
  return groups.map((children) => createColorMark("mark", children) as Mark);
}

function isColorMark(node: Nodes | undefined): node is ColorMark {
  return node?.type === "mark" || node?.type === "textColor";
}

/** Two marks side by side of one type and colour are one mark. */
export function canJoinColorMarks(previous: Nodes | undefined, next: Nodes): boolean {
  return isColorMark(previous) && isColorMark(next) && previous.type === next.type && colorMarkKey(previous) === colorMarkKey(next);
}

/** The first mark followed by the second's content; the second's emoji is dropped. */
export function joinColorMarks(previous: ColorMark, next: ColorMark): ColorMark {
  const children = [...previous.children];
  for (const child of colorMarkContent(next)) {
    const last = children[children.length - 1];
    if (last?.type === "text" && child.type === "text") children[children.length - 1] = { type: "text", value: last.value + child.value };
    else children.push(child);
  }
  return { ...previous, children } as ColorMark;
}

/** Splits the marks that joined at "====" + emoji while parsing. */
export function splitAdjacentMarks(tree: Root): void {
  eachParent(tree, (parent) => {
    parent.children = (parent.children as Nodes[]).flatMap((child): Nodes[] => (child.type === "mark" ? splitAdjacentMark(child) : [child])) as Parent["children"];
  });
}

/** Joins neighbouring marks of one type and colour, so that they are written as one. */
function joinAdjacentColorMarks(tree: Root): void {
  eachParent(tree, (parent) => {
    const children: Nodes[] = [];
    for (const child of parent.children as Nodes[]) {
      const previous = children[children.length - 1];
      if (canJoinColorMarks(previous, child)) children[children.length - 1] = joinColorMarks(previous as ColorMark, child as ColorMark);
      else children.push(child);
    }
    parent.children = children as Parent["children"];
  });
}

/** The tree of a document text, marks split at their joints. */
export function parseMdxText(text: string): Root {
  const tree = fromMarkdown(text, { extensions: mdxTextSyntax(), mdastExtensions: mdxTextFromMarkdown() });
  splitAdjacentMarks(tree);
  return tree;
}

/** The document text of a tree; neighbouring marks of one colour are written as one. */
export function writeMdxText(tree: Root): string {
  const copy = structuredClone(tree);
  joinAdjacentColorMarks(copy);
  return toMarkdown(copy, { extensions: mdxTextToMarkdown() });
}
