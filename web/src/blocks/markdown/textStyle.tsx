"use client";

import { Children, createContext, useContext, type ReactNode } from "react";
import { Text, type ColorTokens, type TextProps } from "tamagui";
import { declareMarkdownType } from "./blockContent";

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

/** A run of text, size step 5, in the inherited style. */
export function MarkdownText({ children, ...props }: MarkdownTextProps) {
  const inherited = useInheritedTextStyle();
  return (
    <Text fontSize="$5" {...inherited} {...props}>
      {children}
    </Text>
  );
}
declareMarkdownType(MarkdownText, "text", "MarkdownText");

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
