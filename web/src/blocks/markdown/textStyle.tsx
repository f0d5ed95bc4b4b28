"use client";

import { Children, createContext, useContext, type ReactNode } from "react";
import { Text, type ColorTokens, type TextProps } from "tamagui";
import { declareMarkdownType } from "./blockContent";
import { plainElementStyle, TEXT_LAYOUTS, type TextAlignment, type TextLayout } from "./markdownStyles";

// Strong, emphasis, highlight and coloured text hand their weight, style and colour down to nested text, so bold
// inside a highlight keeps the highlight's colour.

export interface InheritedTextStyle {
  fontWeight?: "600";
  fontStyle?: "italic";
  textDecorationLine?: "line-through";
  /** A fixed CSS colour (document colours are not theme tokens). */
  color?: string;
}

const InheritedTextStyleContext = createContext<InheritedTextStyle>({});

export const useInheritedTextStyle = () => useContext(InheritedTextStyleContext);

export function InheritTextStyle({ style, children }: { style: InheritedTextStyle; children: ReactNode }) {
  const outer = useInheritedTextStyle();
  return <InheritedTextStyleContext.Provider value={{ ...outer, ...style }}>{children}</InheritedTextStyleContext.Provider>;
}

/** A colour written as a CSS value (document colours are fixed hex values, not theme tokens). */
export const cssColor = (value: string) => value as ColorTokens;

export type MarkdownTextProps = TextProps & { children?: ReactNode };

// A document draws a text run for nearly every piece of text, so runs are plain elements under fixed classes
// (beside the kit's text class, which resets them as the kit's text does) wherever they have no properties of
// their own; resolving the kit's style properties for each of them was most of a long document's first render.
const RUN_CLASSES = {
  fontWeight: "markdown-strong",
  fontStyle: "markdown-emphasis",
  textDecorationLine: "markdown-deleted",
} as const satisfies Record<Exclude<keyof InheritedTextStyle, "color">, string>;

/** The classes of a plain run in the inherited style. */
function plainRunClasses(inherited: InheritedTextStyle, base = "markdown-text"): string {
  let classes = `is_Text ${base}`;
  for (const property of ["fontWeight", "fontStyle", "textDecorationLine"] as const) {
    if (inherited[property] !== undefined) classes += ` ${RUN_CLASSES[property]}`;
  }
  return classes;
}

/** The inherited colour of a plain element. */
export const colourStyle = (inherited: InheritedTextStyle) => (inherited.color === undefined ? undefined : { color: inherited.color });

/** The inherited style as the kit's text properties. */
const kitTextStyle = ({ color, ...style }: InheritedTextStyle): TextProps => ({ ...style, ...(color === undefined ? {} : { color: cssColor(color) }) });

/** A run of text, size step 5, in the inherited style. */
export function MarkdownText({ children, testID, ...props }: MarkdownTextProps) {
  const inherited = useInheritedTextStyle();
  if (Object.keys(props).length === 0) return <LaidOutText testID={testID}>{children}</LaidOutText>;
  return (
    <Text fontSize="$5" {...kitTextStyle(inherited)} {...props} testID={testID}>
      {children}
    </Text>
  );
}
declareMarkdownType(MarkdownText, "text", "MarkdownText");

/**
 * A run of text in one of the document's fixed layouts (a paragraph, a list item's text, a table header) and
 * alignment, in the inherited style.
 */
export function LaidOutText({
  layout,
  align,
  render,
  testID,
  children,
}: {
  layout?: TextLayout;
  align?: TextAlignment;
  render?: "p";
  testID?: string;
  children?: ReactNode;
}) {
  const inherited = useInheritedTextStyle();
  const Element = render ?? "span";
  const layoutClass = layout ? ` ${TEXT_LAYOUTS[layout]}` : "";
  return (
    <Element data-testid={testID} className={`${plainRunClasses(inherited)}${layoutClass}${align ? ` markdown-align-${align}` : ""}`} style={colourStyle(inherited)}>
      {plainElementStyle}
      {children}
    </Element>
  );
}

/** A plain run under one of the renderer's own text classes (links, inline code) in the inherited weight and style. */
export function ClassedText({ className, children }: { className: string; children?: ReactNode }) {
  return (
    <span className={plainRunClasses(useInheritedTextStyle(), className)}>
      {plainElementStyle}
      {children}
    </span>
  );
}

function styledRun(displayName: string, markdownType: string, style: InheritedTextStyle) {
  function StyledRun({ children }: { children?: ReactNode }) {
    return (
      <InheritTextStyle style={style}>
        <MarkdownText>{children}</MarkdownText>
      </InheritTextStyle>
    );
  }
  return declareMarkdownType(StyledRun, markdownType, displayName);
}

export const StrongText = styledRun("StrongText", "strong", { fontWeight: "600" });
export const EmphasisText = styledRun("EmphasisText", "em", { fontStyle: "italic" });
export const DeletedText = styledRun("DeletedText", "del", { textDecorationLine: "line-through" });

export function LineBreak() {
  return <Text>{"\n"}</Text>;
}
declareMarkdownType(LineBreak, "br", "LineBreak");

const breakingWhiteSpace = /^\s*$/;

/** Children without the white-space-only texts that hold a line break (the source's layout, not content). */
export function withoutLayoutWhiteSpace(children: ReactNode): ReactNode[] {
  return Children.toArray(children).filter((child) => !(typeof child === "string" && child.includes("\n") && breakingWhiteSpace.test(child)));
}

/** Inside a block: strings become text runs, everything else stays. */
export function textRunsOf(children: readonly ReactNode[]): ReactNode[] {
  return children.map((child, index) =>
    typeof child === "string" || typeof child === "number" ? <MarkdownText key={`text-${index}`}>{child}</MarkdownText> : child,
  );
}
