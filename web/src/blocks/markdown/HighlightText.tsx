"use client";

import { Children, type ReactNode } from "react";
import { parseHighlightColorText, type HighlightColorOption } from "@/documents/model/highlightColors";
import { declareMarkdownType } from "./blockContent";
import { plainElementStyle } from "./markdownStyles";
import { InheritTextStyle, MarkdownText } from "./textStyle";

/** The colour chosen by the leading emoji of the first text child, and the children without it. */
function colouredChildren(children: ReactNode): { color: HighlightColorOption; children: ReactNode[] } {
  const items = Children.toArray(children);
  const first = items[0];
  const parsed = parseHighlightColorText(typeof first === "string" ? first : "");
  if (typeof first === "string" && parsed.explicit) items[0] = parsed.text;
  return { color: parsed.color, children: items.filter((item) => item !== "") };
}

export function HighlightText({ children }: { children?: ReactNode }) {
  const { color, children: content } = colouredChildren(children);
  return (
    <InheritTextStyle style={{ color: color.textColor }}>
      <span data-testid={`HighlightText.${color.key}`} className="is_Text markdown-highlight" style={{ color: color.textColor, backgroundColor: color.background }}>
        {plainElementStyle}
        <MarkdownText>{content}</MarkdownText>
      </span>
    </InheritTextStyle>
  );
}
declareMarkdownType(HighlightText, "mark", "HighlightText");

export function TextColor({ children }: { children?: ReactNode }) {
  const { color, children: content } = colouredChildren(children);
  return (
    <InheritTextStyle style={{ color: color.textColor }}>
      <MarkdownText testID={`TextColor.${color.key}`}>{content}</MarkdownText>
    </InheritTextStyle>
  );
}
declareMarkdownType(TextColor, "TextColor");
