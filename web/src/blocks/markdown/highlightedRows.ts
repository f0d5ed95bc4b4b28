// The highlighter's renderer types are declared globally by its types entry.
// eslint-disable-next-line @typescript-eslint/triple-slash-reference -- the types entry has no module to import
/// <reference types="react-syntax-highlighter" />
import { createElement, type CSSProperties, type ReactNode } from "react";
import type { createElementProps } from "react-syntax-highlighter";
import createHighlightedElement from "react-syntax-highlighter/dist/esm/create-element";

// The highlighter's own renderer works out every token's class and style from the whole theme again, which was
// most of a code block's render; this one asks it once per theme and class list and makes the same elements.

type Stylesheet = createElementProps["stylesheet"];

interface TokenLook {
  className?: string;
  style?: CSSProperties;
}

const looksByTheme = new WeakMap<Stylesheet, Map<string, TokenLook>>();

/** The class and style the highlighter gives an element with these classes in this theme. */
function tokenLook(classNames: readonly string[], stylesheet: Stylesheet, useInlineStyles: boolean): TokenLook {
  let looks = looksByTheme.get(stylesheet);
  if (!looks) looksByTheme.set(stylesheet, (looks = new Map()));
  const key = `${useInlineStyles ? "inline" : "classes"} ${classNames.join(" ")}`;
  let look = looks.get(key);
  if (!look) {
    const sample = createHighlightedElement({
      node: { type: "element", tagName: "span", properties: { className: [...classNames] }, children: [] },
      stylesheet,
      useInlineStyles,
      key: "sample",
    }) as { props: TokenLook };
    look = { className: sample.props.className, style: sample.props.style };
    looks.set(key, look);
  }
  return look;
}

const onlyClasses = (node: rendererNode) => Object.keys(node.properties ?? {}).every((name) => name === "className");

function renderNode(node: rendererNode, stylesheet: Stylesheet, useInlineStyles: boolean, key: string): ReactNode {
  if (node.type === "text") return node.value;
  // Anything beyond classes (none of the grammars makes such elements) goes through the highlighter itself.
  if (!node.tagName || !onlyClasses(node)) return createHighlightedElement({ node, stylesheet, useInlineStyles, key });
  const look = tokenLook((node.properties?.className as string[] | undefined) ?? [], stylesheet, useInlineStyles);
  const children = (node.children ?? []).map((child, index) => renderNode(child, stylesheet, useInlineStyles, `${key}-${index}`));
  return createElement(node.tagName, { key, className: look.className, style: look.style }, ...children);
}

/** The highlighted rows as the highlighter's default renderer makes them. */
export function renderHighlightedRows({ rows, stylesheet, useInlineStyles }: rendererProps): ReactNode {
  return rows.map((row, index) => renderNode(row, stylesheet, useInlineStyles, `code-segment-${index}`));
}
