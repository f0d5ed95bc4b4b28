"use client";

import type { ReactNode } from "react";
import { YStack } from "tamagui";
import { declareMarkdownType } from "./blockContent";
import { BlockFrame } from "./BlockFrame";
import { DEFAULT_MARKDOWN_COMPONENT_STYLES, plainElementStyle, useMarkdownElementStyle } from "./markdownStyles";
import { textRunsOf, withoutLayoutWhiteSpace } from "./textStyle";

export function MarkdownBlockquote({ children }: { children?: ReactNode }) {
  const override = useMarkdownElementStyle("blockquote");
  const content = textRunsOf(withoutLayoutWhiteSpace(children));
  return (
    <BlockFrame
      override={override}
      className="markdown-blockquote"
      kit={{ render: "blockquote", ...DEFAULT_MARKDOWN_COMPONENT_STYLES.blockquote, margin: 0, marginBottom: 25, borderColor: "$borderColor" }}
      tag="blockquote"
    >
      {content}
    </BlockFrame>
  );
}
declareMarkdownType(MarkdownBlockquote, "blockquote", "MarkdownBlockquote");

export function MarkdownRule() {
  return (
    <div className="is_Separator is_View markdown-rule">
      {plainElementStyle}
    </div>
  );
}
declareMarkdownType(MarkdownRule, "hr", "MarkdownRule");

/** A vertical stack in the semantic element it stands for (`div`, `section`, `article`, …). */
function container(element: string) {
  function MarkdownContainer({ id, children }: { id?: string; children?: ReactNode }) {
    return (
      <YStack render={element} id={id}>
        {textRunsOf(withoutLayoutWhiteSpace(children))}
      </YStack>
    );
  }
  return declareMarkdownType(MarkdownContainer, element, `Markdown${element}`);
}

export const semanticContainers = Object.fromEntries(
  ["div", "section", "article", "header", "footer", "main", "nav", "aside"].map((element) => [element, container(element)]),
);
