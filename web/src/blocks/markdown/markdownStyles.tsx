"use client";

import { useMarkdownComponentStyle } from "@/documents/runtime/contexts";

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

function cssDeclarations(style: MarkdownElementStyle): string {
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
  return declarations.join("; ");
}

const cssRules = (selector: string, style: MarkdownElementStyle) => `${selector} { ${cssDeclarations(style)}; }`;

/** The same values as a style sheet for the rich editor, under ".markdown-editor-theme". */
export const MARKDOWN_EDITOR_STYLE_SHEET = [
  ...Object.entries({ ...DEFAULT_MARKDOWN_HEADING_STYLES, ...DEFAULT_MARKDOWN_COMPONENT_STYLES }).map(([element, style]) =>
    cssRules(`.markdown-editor-theme ${element}`, style),
  ),
  ".markdown-editor-theme li p { padding-bottom: 0; }",
  ".markdown-editor-theme li ul, .markdown-editor-theme li ol { padding-top: 0; padding-bottom: 0; }",
].join("\n");

// The UI kit knows only the interface fonts as tokens.
export const MONOSPACE_FONT = 'ui-monospace, SFMono-Regular, Menlo, Consolas, "Liberation Mono", monospace';

const LIST_MARKER_WIDTH = { unordered: 18, ordered: 28 } as const;
const LIST_MARKER_SIZE = 6;

const { p: paragraph, li: listItem } = DEFAULT_MARKDOWN_COMPONENT_STYLES;

/** The classes of the fixed layouts of text runs. */
export const TEXT_LAYOUTS = {
  paragraph: "markdown-paragraph",
  listLine: "markdown-list-line",
  listText: "markdown-list-text",
  tableHeader: "markdown-table-header",
} as const;

export type TextLayout = keyof typeof TEXT_LAYOUTS;

export type TextAlignment = "left" | "center" | "right";
const TEXT_ALIGNMENTS: readonly TextAlignment[] = ["left", "center", "right"];

/** A table cell's alignment as written in the document, if it is one the renderer knows. */
export const textAlignment = (value: unknown): TextAlignment | undefined =>
  TEXT_ALIGNMENTS.find((alignment) => alignment === value);

/** Table cells are at least this wide; a table scrolls sideways once its columns need more. */
export const TABLE_CELL_WIDTH = 140;
/** Where a table cell puts its text along the row, by the cell's alignment. */
export const CELL_JUSTIFICATION: Record<TextAlignment, "flex-start" | "center" | "flex-end"> = { left: "flex-start", center: "center", right: "flex-end" };

// The classes of the plain elements a document draws for its Markdown elements in their default style, beside the
// kit's own base classes (is_Text, is_View), with the values above and the values the kit's components give the
// same pieces (their tokens, pointer states and the scroll view's layout).
const PLAIN_ELEMENT_STYLE_SHEET = [
  ".is_Text.markdown-text { color: var(--color); font-size: var(--f-size-5); }",
  ".is_Text.markdown-strong { font-weight: 600; }",
  ".is_Text.markdown-emphasis { font-style: italic; }",
  ".is_Text.markdown-deleted { text-decoration-line: line-through; }",
  cssRules(".is_Text.markdown-paragraph", paragraph),
  cssRules(".is_Text.markdown-list-line", { lineHeight: listItem.lineHeight }),
  `.is_Text.markdown-list-text { flex: 1 1 0px; line-height: ${listItem.lineHeight}px; }`,
  `.is_View.markdown-list-item { flex-direction: row; margin: 0; padding-top: ${listItem.paddingTop}px; padding-bottom: ${listItem.paddingBottom}px; }`,
  `.is_View.markdown-list-marker { flex-direction: row; height: ${listItem.lineHeight}px; padding-right: 8px; align-items: center; flex-shrink: 0; }`,
  `.is_View.markdown-list-marker-unordered { width: ${LIST_MARKER_WIDTH.unordered}px; justify-content: center; }`,
  `.is_View.markdown-list-marker-ordered { width: ${LIST_MARKER_WIDTH.ordered}px; justify-content: flex-end; }`,
  `.is_View.markdown-list-dot { width: ${LIST_MARKER_SIZE}px; height: ${LIST_MARKER_SIZE}px; border: 0 solid var(--color); border-radius: ${LIST_MARKER_SIZE / 2}px; background-color: var(--color); }`,
  ".is_View.markdown-list-dot-circle { border-width: 1px; background-color: transparent; }",
  ".is_View.markdown-list-dot-square { border-radius: 0; }",
  cssRules(".is_View.markdown-ul", DEFAULT_MARKDOWN_COMPONENT_STYLES.ul),
  cssRules(".is_View.markdown-ol", DEFAULT_MARKDOWN_COMPONENT_STYLES.ol),
  ".is_View.markdown-list-nested { padding-top: 0; padding-bottom: 0; }",
  ".is_Text.markdown-table-header { font-weight: 700; }",
  ...TEXT_ALIGNMENTS.map((alignment) => `.is_Text.markdown-align-${alignment} { text-align: ${alignment}; }`),
  ".is_View.markdown-table-row { flex-direction: row; border-bottom: 1px solid var(--borderColor); }",
  `.is_View.markdown-table-cell { flex-direction: row; flex-grow: 1; flex-basis: ${TABLE_CELL_WIDTH}px; min-width: ${TABLE_CELL_WIDTH}px; padding: var(--c-space-2); align-items: center; }`,
  ...TEXT_ALIGNMENTS.map((alignment) => `.is_View.markdown-justify-${alignment} { justify-content: ${CELL_JUSTIFICATION[alignment]}; }`),
  ".is_View.markdown-grow { flex: 1 1 0px; }",
  ".is_Text.markdown-link { color: var(--blue11); font-size: var(--f-size-5); cursor: pointer; text-decoration-line: none; }",
  "a:hover > .is_Text.markdown-link { text-decoration-line: underline; }",
  `.is_Text.markdown-inline-code { color: var(--color); font-family: ${MONOSPACE_FONT}; font-size: var(--f-size-3); background-color: var(--color2); border: 1px solid var(--borderColor); border-radius: var(--c-radius-2); padding: 2px var(--c-space-1); }`,
  ".is_Text.markdown-highlight { padding: 0 var(--c-space-1); border-radius: var(--c-radius-2); }",
  ".is_Text.markdown-math { color: var(--color); font-size: 16px; }",
  ".is_Text.markdown-math-display { font-size: 18px; }",
  ".is_View.markdown-math-block { align-items: center; margin-top: var(--c-space-2); margin-bottom: var(--c-space-2); }",
  ...Object.entries(DEFAULT_MARKDOWN_HEADING_STYLES).map(
    ([level, style]) =>
      `.is_Text.markdown-${level} { user-select: auto; -webkit-user-select: auto; color: var(--color); white-space: normal; font-family: var(--f-family); letter-spacing: var(--f-letterSpacing-${11 - Number(level.slice(1))}); ${cssDeclarations(style)}; }`,
  ),
  ".is_Text.markdown-heading-anchor { color: var(--color); opacity: 0; pointer-events: none; cursor: pointer; }",
  ".is_Text.markdown-heading-anchor-shown { opacity: 1; pointer-events: auto; }",
  // Reached with Tab, the anchor shows itself and its focus, as a hovered heading shows it.
  ".is_Text.markdown-heading-anchor:focus-visible { opacity: 1; pointer-events: auto; outline: 2px solid var(--outlineColor); border-radius: 2px; }",
  `.is_View.markdown-blockquote { ${cssDeclarations(DEFAULT_MARKDOWN_COMPONENT_STYLES.blockquote)}; margin: 0; border-color: var(--borderColor); border-left-style: solid; }`,
  ".is_View.markdown-rule { flex: 1 1 0px; height: 0; max-height: 0; margin: var(--c-space-3) var(--c-space-1) var(--c-space-4); border: var(--c-space-0--25) solid var(--color8); transform: translateY(-0.5px); }",
  `.is_View.markdown-block-paragraph { padding-top: ${paragraph.paddingTop}px; padding-bottom: ${paragraph.paddingBottom}px; margin: 0; }`,
  ".is_View.markdown-picture { width: 100%; }",
  ".is_View.markdown-vertical-margin { margin-top: var(--c-space-2); margin-bottom: var(--c-space-2); }",
  ".is_View.markdown-framed { border: 1px solid var(--borderColor); overflow: hidden; }",
  ".is_View.markdown-code-block { position: relative; background-color: var(--color2); border-radius: var(--c-radius-3); }",
  ".is_View.markdown-table { border-radius: var(--c-radius-2); margin-top: var(--c-space-2); margin-bottom: var(--c-space-2); }",
  // The page's horizontal scrolling area, as the interface's scroll view lays it out.
  ".markdown-scroll-x, .markdown-scroll-x-content { align-content: flex-start; align-items: stretch; background-color: rgba(0,0,0,0.00); border: 0 solid black; box-sizing: border-box; display: flex; flex-basis: auto; flex-direction: row; flex-shrink: 0; list-style: none; margin: 0px; min-height: 0px; min-width: 0px; padding: 0px; position: relative; text-decoration: none; z-index: 0; }",
  ".markdown-scroll-x { flex-grow: 1; flex-shrink: 1; overflow-x: auto; overflow-y: hidden; transform: translateZ(0); }",
  ".markdown-scroll-x-content.markdown-fill { min-width: 100%; }",
  ".markdown-scroll-x:focus-visible { outline: 2px solid var(--outlineColor); outline-offset: 2px; }",
  ".is_View.markdown-table-content { flex-grow: 1; }",
  `.is_View.markdown-table-header-row { flex-direction: row; border-bottom: 1px solid var(--borderColor); }`,
  `.is_View.markdown-table-header-cell { flex-direction: row; flex-grow: 1; flex-basis: ${TABLE_CELL_WIDTH}px; min-width: ${TABLE_CELL_WIDTH}px; cursor: pointer; }`,
  ".is_View.markdown-table-header-cell:focus-visible { outline: 2px solid var(--outlineColor); outline-offset: -2px; }",
  `.is_View.markdown-checkbox-cell { flex-direction: row; width: ${LIST_MARKER_WIDTH.unordered + 8}px; height: ${listItem.lineHeight}px; align-items: center; flex-shrink: 0; }`,
  ".is_View.markdown-checkbox { width: 16px; height: 16px; border: 1px solid var(--borderColor); border-radius: 4.5px; background-color: var(--background); align-items: center; justify-content: center; }",
  ".is_View.markdown-checkbox[aria-checked=true] { background-color: var(--backgroundActive); }",
  "@media (hover) { .is_View.markdown-checkbox:not(:disabled):hover { border-color: var(--borderColorHover); } }",
  ".is_View.markdown-checkbox:not(:disabled):active { background-color: var(--backgroundPress); border-color: var(--borderColorPress); }",
  ".is_View.markdown-checkbox:not(:disabled):focus { border-color: var(--borderColorFocus); }",
  ".is_View.markdown-checkbox:not(:disabled):focus-visible { outline: 2px solid var(--outlineColor); }",
  ".is_View.markdown-checkbox:disabled { pointer-events: none; user-select: none; -webkit-user-select: none; cursor: not-allowed; }",
  ".is_View.markdown-checkbox-indicator { pointer-events: none; }",
  ".is_View.markdown-round-button { position: absolute; top: var(--c-space-2); right: var(--c-space-2); flex-direction: row; flex-wrap: nowrap; gap: 5px; align-items: center; justify-content: center; width: var(--c-size-2); height: var(--c-size-2); min-width: var(--c-size-2); min-height: var(--c-size-2); max-width: var(--c-size-2); max-height: var(--c-size-2); padding: 0; border: 1px solid transparent; border-radius: 100000px; background-color: var(--background); cursor: pointer; }",
  "@media (hover) { .is_View.markdown-round-button:hover { background-color: var(--backgroundHover); border-color: var(--borderColorHover); } }",
  ".is_View.markdown-round-button:active { background-color: var(--backgroundPress); border-color: var(--borderColorHover); }",
  ".is_View.markdown-round-button:focus-visible { outline: 2px solid var(--outlineColor); }",
].join("\n");

/**
 * The style sheet of the plain elements, put beside each of them: the renderer keeps one per page by its name, as
 * it does for the kit's own style sheets.
 */
export const plainElementStyle = (
  <style href="markdown-plain-elements" precedence="default">
    {PLAIN_ELEMENT_STYLE_SHEET}
  </style>
);

const NO_OVERRIDE = {};

/** The view's override for one element, spread last onto its default style (its keys are the kit's style props). */
export function useMarkdownElementStyle(element: string): object {
  return useMarkdownComponentStyle()[element] ?? NO_OVERRIDE;
}

/** Whether the view leaves the element's default style as it is. */
export const isDefaultStyle = (override: object) => override === NO_OVERRIDE || Object.keys(override).length === 0;
