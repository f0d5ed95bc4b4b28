"use client";

import { createContext, useContext, type ReactNode } from "react";
import { YStack } from "tamagui";
import { declareMarkdownType, hasBlockContent } from "./blockContent";
import { DEFAULT_MARKDOWN_COMPONENT_STYLES, isDefaultStyle, plainElementStyle, useMarkdownElementStyle } from "./markdownStyles";
import { LaidOutText, MarkdownText, textRunsOf, withoutLayoutWhiteSpace } from "./textStyle";

/** Set inside list items, whose paragraphs are single runs with the list's line height. */
export const InsideListItemContext = createContext(false);

export function MarkdownParagraph({ children }: { children?: ReactNode }) {
  const override = useMarkdownElementStyle("p");
  const inListItem = useContext(InsideListItemContext);
  const items = withoutLayoutWhiteSpace(children);
  const { lineHeight, ...blockStyle } = DEFAULT_MARKDOWN_COMPONENT_STYLES.p;
  if (hasBlockContent(items)) {
    if (isDefaultStyle(override)) {
      return (
        <div className="is_View markdown-block-paragraph">
          {plainElementStyle}
          {textRunsOf(items)}
        </div>
      );
    }
    return (
      <YStack {...blockStyle} {...override}>
        {textRunsOf(items)}
      </YStack>
    );
  }
  if (inListItem) return <LaidOutText layout="listLine">{items}</LaidOutText>;
  if (isDefaultStyle(override)) {
    return (
      <LaidOutText layout="paragraph" render="p">
        {items}
      </LaidOutText>
    );
  }
  return (
    <MarkdownText render="p" lineHeight={lineHeight} {...blockStyle} {...override}>
      {items}
    </MarkdownText>
  );
}
declareMarkdownType(MarkdownParagraph, "p", "MarkdownParagraph");
