"use client";

import type { ReactNode } from "react";
import { Separator, YStack } from "tamagui";
import { declareMarkdownType } from "./blockContent";
import { DEFAULT_MARKDOWN_COMPONENT_STYLES, useMarkdownElementStyle } from "./markdownStyles";
import { textRunsOf, withoutLayoutWhiteSpace } from "./textStyle";

export function MarkdownBlockquote({ children }: { children?: ReactNode }) {
  const override = useMarkdownElementStyle("blockquote");
  return (
    <YStack render="blockquote" {...DEFAULT_MARKDOWN_COMPONENT_STYLES.blockquote} margin={0} marginBottom={25} borderColor="$borderColor" {...override}>
      {textRunsOf(withoutLayoutWhiteSpace(children))}
    </YStack>
  );
}
declareMarkdownType(MarkdownBlockquote, "blockquote", "MarkdownBlockquote");

export function MarkdownRule() {
  return <Separator marginTop="$3" marginBottom="$4" marginHorizontal="$1" borderWidth="$0.25" borderColor="$color8" />;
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
