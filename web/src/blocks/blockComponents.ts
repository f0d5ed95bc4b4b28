import { chartBlocks } from "@/blocks/charts";
import { dataBlocks } from "@/blocks/data";
import { questionBlocks } from "@/blocks/questions";
import type { ComponentMap } from "@/documents/mdx/renderTree";
import type { MdxDocumentRecord } from "@/documents/runtime/contexts";

// The block components of documents, merged over the Markdown element map. Each block family adds its
// components here: the plain blocks (Callout, Dialog, Chart, Timer, Map, Embed, Tabs, Accordion, Carousel, Row,
// Columns, Speech, Result) to `blockComponents`, the blocks bound to a document (Data, Calendar, Board, Question,
// Input, Steps, Submit, Poll, Booking, Payment) to `documentBoundBlockComponents`.

export const blockComponents: ComponentMap = {
  ...chartBlocks,
  ...dataBlocks,
  ...questionBlocks,
};

export function documentBoundBlockComponents(_doc: MdxDocumentRecord | null): ComponentMap {
  return {};
}
