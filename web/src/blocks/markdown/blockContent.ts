import { isValidElement, type ReactNode } from "react";
import type { ComponentTraits } from "@/documents/runtime/rendererRegistry";

// Whether a child of a paragraph or list item is inline text or a block decides how the parent lays it out.

const inlineElements = new Set([
  "a", "annotation", "br", "code", "del", "em", "highlight", "InlineMath", "inline", "inlineCode", "mark", "mfrac", "mi",
  "mn", "mo", "mrow", "ms", "msub", "mtext", "msup", "semantics", "span", "strong", "sup", "text", "textColor",
  "textgroup", "TextColor",
]);

const blockElements = new Set([
  "article", "aside", "blockquote", "BlockMath", "div", "footer", "header", "hr", "img", "li", "main", "math", "nav", "ol",
  "p", "pre", "section", "table", "tbody", "td", "th", "thead", "tr", "ul",
]);

const inlineRendererParts = new Set(["EmphasisText", "HighlightText", "MarkdownAnchor", "StrongText"]);
const blockRendererParts = new Set(["MarkdownOrderedList", "MarkdownParagraph", "MarkdownUnorderedList"]);

type ElementType = string | (ComponentTraits & { name?: string });

export function declareMarkdownType<T extends object>(component: T, markdownType: string, displayName = markdownType): T {
  return Object.assign(component, { markdownType, displayName });
}

function typeNames(type: ElementType): string[] {
  if (typeof type === "string") return [type];
  return [type.markdownType, type.displayName, type.name].filter((name): name is string => typeof name === "string");
}

function isBlockContent(child: ReactNode): boolean {
  if (typeof child === "string" || typeof child === "number" || child === null || child === undefined || typeof child === "boolean") {
    return false;
  }
  if (!isValidElement(child)) return true;
  const props = (child.props ?? {}) as Record<string, unknown>;
  const type = child.type as ElementType;
  if (typeof type !== "string" && type.inline !== undefined) {
    const inline = typeof type.inline === "function" ? type.inline(props) : type.inline;
    if (inline) return false;
  }
  const names = typeNames(type);
  if (names.some((name) => inlineElements.has(name) || inlineRendererParts.has(name))) return false;
  if (names.some((name) => blockElements.has(name) || blockRendererParts.has(name))) return true;
  return true;
}

export const hasBlockContent = (children: readonly ReactNode[]) => children.some(isBlockContent);
