"use client";

import { Children, createContext, useContext, type ReactNode } from "react";
import { Text, type ColorTokens, type TextProps } from "tamagui";
import { declareMarkdownType } from "./blockContent";
import { plainElementStyle, TEXT_LAYOUTS, type TextAlignment, type TextLayout } from "./markdownStyles";

// Strong, emphasis, highlight and coloured text hand their weight, style and colour down to nested text, so bold
// inside a highlight keeps the highlight's colour.

export interface InheritedTextStyle {
  fontWeight?: TextProps["fontWeight"];
  fontStyle?: TextProps["fontStyle"];
  color?: TextProps["color"];
  textDecorationLine?: TextProps["textDecorationLine"];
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

// A document draws a text run for nearly every piece of text, so runs without properties of their own are plain
// elements under fixed classes (beside the kit's text class, which resets them as the kit's text does); resolving
// the kit's style properties for each of them was most of a long document's first render.
const RUN_CLASSES = {
  fontWeight: { "600": "markdown-strong" },
  fontStyle: { italic: "markdown-emphasis" },
  textDecorationLine: { "line-through": "markdown-deleted" },
} as const satisfies Record<Exclude<keyof InheritedTextStyle, "color">, Record<string, string>>;

/** The classes of a plain run in the inherited style, or null where that style needs the kit's properties. */
function plainRunClasses(inherited: InheritedTextStyle): string | null {
  if (inherited.color !== undefined) return null;
  let classes = "is_Text markdown-text";
  for (const property of ["fontWeight", "fontStyle", "textDecorationLine"] as const) {
    const value = inherited[property];
    if (value === undefined) continue;
    const name = (RUN_CLASSES[property] as Record<string, string>)[String(value)];
    if (!name) return null;
    classes += ` ${name}`;
  }
  return classes;
}

/** A run of text, size step 5, in the inherited style. */
export function MarkdownText({ children, ...props }: MarkdownTextProps) {
  const inherited = useInheritedTextStyle();
  if (Object.keys(props).length === 0) return <LaidOutText>{children}</LaidOutText>;
  return (
    <Text fontSize="$5" {...inherited} {...props}>
      {children}
    </Text>
  );
}
declareMarkdownType(MarkdownText, "text", "MarkdownText");

/**
 * A run of text in one of the document's fixed layouts (a paragraph, a list item's text, a table header) and
 * alignment, in the inherited style.
 */
export function LaidOutText({ layout, align, render, children }: { layout?: TextLayout; align?: TextAlignment; render?: "p"; children?: ReactNode }) {
  const inherited = useInheritedTextStyle();
  const plain = plainRunClasses(inherited);
  if (plain !== null) {
    const Element = render ?? "span";
    const layoutClass = layout ? ` ${TEXT_LAYOUTS[layout].className}` : "";
    return (
      <Element className={`${plain}${layoutClass}${align ? ` markdown-align-${align}` : ""}`}>
        {plainElementStyle}
        {children}
      </Element>
    );
  }
  return (
    <Text fontSize="$5" render={render} textAlign={align} {...(layout ? TEXT_LAYOUTS[layout].properties : {})} {...inherited}>
      {children}
    </Text>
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
