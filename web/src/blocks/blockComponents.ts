import type { ComponentMap } from "@/documents/mdx/renderTree";
import type { MdxDocumentRecord } from "@/documents/runtime/contexts";
import { layoutBlocks } from "@/blocks/layout";
import { mediaBlocks } from "@/blocks/media";

// The block components of documents, merged over the Markdown element map. Each block family adds its
// components here: the plain blocks (Callout, Dialog, Chart, Timer, Map, Embed, Tabs, Accordion, Carousel, Row,
// Columns, Speech, Result) to `blockComponents`, the blocks bound to a document (Data, Calendar, Board, Question,
// Input, Steps, Submit, Poll, Booking, Payment) to `documentBoundBlockComponents`.

export const blockComponents: ComponentMap = {
  ...layoutBlocks,
  ...mediaBlocks,
};

export function documentBoundBlockComponents(_doc: MdxDocumentRecord | null): ComponentMap {
  return {};
}
