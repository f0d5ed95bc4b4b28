"use client";

import type { ReactNode } from "react";
import { submitBlocks } from "@/blocks/answers/submitBlocks";
import { boardBlocks } from "@/blocks/board";
import { bookingBlocks } from "@/blocks/booking";
import { calendarBlocks } from "@/blocks/calendar";
import { chartBlocks } from "@/blocks/charts";
import { dataBlocks } from "@/blocks/data";
import { inputBlocks } from "@/blocks/inputs";
import { layoutBlocks } from "@/blocks/layout";
import { markdownComponents } from "@/blocks/markdown/elementMap";
import { numberTaskItems } from "@/blocks/markdown/MarkdownLists";
import { MarkdownText } from "@/blocks/markdown/textStyle";
import { mediaBlocks } from "@/blocks/media";
import { paymentBlocks } from "@/blocks/payment";
import { questionBlocks } from "@/blocks/questions";
import { RendererRegistryProvider, type RendererRegistry } from "@/documents/runtime/rendererRegistry";

// Where the block families meet the document view: the Markdown family draws the elements, and each other family
// adds its map of blocks here in one line. Blocks read their document from context, so one registry serves every
// document.
export const documentRenderers: RendererRegistry = {
  elements: markdownComponents,
  blocks: {
    ...boardBlocks,
    ...bookingBlocks,
    ...calendarBlocks,
    ...chartBlocks,
    ...dataBlocks,
    ...layoutBlocks,
    ...mediaBlocks,
    ...paymentBlocks,
    ...questionBlocks,
    ...inputBlocks,
    ...submitBlocks,
  },
  Text: MarkdownText,
  prepareContent: numberTaskItems,
};

/** The renderers of documents, for the routes that show documents. */
export function DocumentRenderers({ children }: { children: ReactNode }) {
  return <RendererRegistryProvider value={documentRenderers}>{children}</RendererRegistryProvider>;
}
