import {
  findDocPage,
  indentDocPage,
  moveDocPageDown,
  moveDocPageUp,
  outdentDocPage,
  OVERVIEW_PAGE_ID,
  updateDocPage,
  type DocPageSnapshot,
} from "@/documents/pages/pageTree";
import type { DocFormValues } from "./docFormModel";
import type { PageOperation } from "./PageOutline";

/** The text of the selected page: the document's own for the overview. */
export function pageText(values: DocFormValues, pageId: string): string {
  if (pageId === OVERVIEW_PAGE_ID) return values.content ?? "";
  return findDocPage(values.pages, pageId)?.content ?? "";
}

export function writeText(values: DocFormValues, pageId: string, text: string): DocFormValues {
  if (pageId === OVERVIEW_PAGE_ID) return values.content === text ? values : { ...values, content: text };
  const pages = updateDocPage(values.pages, pageId, (page) => (page.content === text ? page : { ...page, content: text }));
  return pages === values.pages ? values : { ...values, pages };
}

/** The name of the selected page: the document's own for the overview. */
export function pageName(values: DocFormValues, pageId: string): string {
  if (pageId === OVERVIEW_PAGE_ID) return values.name ?? "";
  return findDocPage(values.pages, pageId)?.name ?? "";
}

export const PAGE_OPERATIONS: Record<Exclude<PageOperation, "delete">, (pages: DocPageSnapshot[], clientId: string) => DocPageSnapshot[]> = {
  moveUp: moveDocPageUp,
  moveDown: moveDocPageDown,
  indent: indentDocPage,
  outdent: outdentDocPage,
};
