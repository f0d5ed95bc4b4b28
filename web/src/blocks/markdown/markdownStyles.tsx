"use client";

import { createContext, useContext } from "react";

// Default element styles of documents (sizes in points, all margins 0), shared by the reader, the editor
// preview and the documentation.

export interface MarkdownElementStyle {
  fontWeight?: "600";
  fontSize?: number;
  lineHeight?: number;
  paddingTop?: number;
  paddingBottom?: number;
  paddingLeft?: number;
  borderLeftWidth?: number;
  marginBottom?: number;
  margin?: number;
}

const heading = (fontSize: number, lineHeight: number, paddingTop: number, paddingBottom: number): MarkdownElementStyle => ({
  fontWeight: "600",
  fontSize,
  lineHeight,
  paddingTop,
  paddingBottom,
  margin: 0,
});

export const DEFAULT_MARKDOWN_HEADING_STYLES = {
  h1: heading(30, 46, 10, 10),
  h2: heading(23, 30, 14, 9),
  h3: heading(19, 24, 14, 9),
  h4: heading(16, 21, 16, 11),
  h5: heading(13, 18, 16, 11),
  h6: heading(11, 15, 20, 15),
} as const satisfies Record<string, MarkdownElementStyle>;

export type HeadingLevel = keyof typeof DEFAULT_MARKDOWN_HEADING_STYLES;

export const DEFAULT_MARKDOWN_COMPONENT_STYLES = {
  p: { lineHeight: 25, paddingTop: 0, paddingBottom: 15, margin: 0 },
  ul: { paddingTop: 1, paddingBottom: 16, paddingLeft: 40, margin: 0 },
  ol: { paddingTop: 1, paddingBottom: 16, paddingLeft: 40, margin: 0 },
  li: { lineHeight: 30, paddingTop: 0, paddingBottom: 8, margin: 0 },
  blockquote: { paddingTop: 16, paddingBottom: 16, borderLeftWidth: 4, paddingLeft: 16, marginBottom: 25 },
} as const satisfies Record<string, MarkdownElementStyle>;

export const LIST_ITEM_LINE_HEIGHT = DEFAULT_MARKDOWN_COMPONENT_STYLES.li.lineHeight;

function cssRules(selector: string, style: MarkdownElementStyle): string {
  const declarations: string[] = [];
  const px = (value: number) => (value === 0 ? "0" : `${value}px`);
  if (style.fontWeight) declarations.push(`font-weight: ${style.fontWeight}`);
  if (style.fontSize !== undefined) declarations.push(`font-size: ${px(style.fontSize)}`);
  if (style.lineHeight !== undefined) declarations.push(`line-height: ${px(style.lineHeight)}`);
  if (style.paddingTop !== undefined) declarations.push(`padding-top: ${px(style.paddingTop)}`);
  if (style.paddingBottom !== undefined) declarations.push(`padding-bottom: ${px(style.paddingBottom)}`);
  if (style.paddingLeft !== undefined) declarations.push(`padding-left: ${px(style.paddingLeft)}`);
  if (style.borderLeftWidth !== undefined) declarations.push(`border-left-width: ${px(style.borderLeftWidth)}`);
  declarations.push(`margin: 0`);
  if (style.marginBottom !== undefined) declarations.push(`margin-bottom: ${px(style.marginBottom)}`);
  return `${selector} { ${declarations.join("; ")}; }`;
}

/** The same values as a style sheet for the rich editor, under ".markdown-editor-theme". */
export const MARKDOWN_EDITOR_STYLE_SHEET = [
  ...Object.entries({ ...DEFAULT_MARKDOWN_HEADING_STYLES, ...DEFAULT_MARKDOWN_COMPONENT_STYLES }).map(([element, style]) =>
    cssRules(`.markdown-editor-theme ${element}`, style),
  ),
  ".markdown-editor-theme li p { padding-bottom: 0; }",
  ".markdown-editor-theme li ul, .markdown-editor-theme li ol { padding-top: 0; padding-bottom: 0; }",
].join("\n");

/** Style overrides of a document view, per Markdown element (`p`, `h1`…`h6`, `li`, `code`, `table`, …). */
export type MarkdownComponentStyle = Readonly<Record<string, Readonly<Record<string, unknown>>>>;

const MarkdownStyleContext = createContext<MarkdownComponentStyle>({});

export const MarkdownStyleProvider = MarkdownStyleContext.Provider;

/** The view's override for one element, spread last onto its default style (its keys are the kit's style props). */
export function useMarkdownElementStyle(element: string): object {
  return useContext(MarkdownStyleContext)[element] ?? {};
}
