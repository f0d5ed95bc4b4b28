import { submitBlocks } from "@/blocks/answers/submitBlocks";
import { boardBlocks } from "@/blocks/board";
import { bookingBlocks } from "@/blocks/booking";
import { calendarBlocks } from "@/blocks/calendar";
import { chartBlocks } from "@/blocks/charts";
import { dataBlocks } from "@/blocks/data";
import { inputBlocks } from "@/blocks/inputs";
import { layoutBlocks } from "@/blocks/layout";
import { mediaBlocks } from "@/blocks/media";
import { paymentBlocks } from "@/blocks/payment";
import { questionBlocks } from "@/blocks/questions";
import type { ComponentMap } from "@/documents/mdx/renderTree";

// The block components of documents, merged over the Markdown element map; each family adds its map here in one
// line. Blocks read their document from context, so one map serves every document.

export const blockComponents: ComponentMap = {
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
};
