// Addresses of the editor's two routes and of the reader it hands over to.
import { buildDocHref } from "@/documents/pages/docAddress";
import type { DocPageSnapshot } from "@/documents/pages/pageTree";
import type { Href } from "@/routing/href";
import type { EditorDoc } from "./docFormModel";

export const docUpdateHref = (docId: string, editorMode?: "source"): Href => ({ pathname: "doc/[docId]/update", params: { docId, ...(editorMode ? { editorMode } : {}) } });

/** The reader's address, at a page when given: by owner and slug when both are known, else by id. */
export const docReaderHref = (doc: Pick<EditorDoc, "id" | "slug" | "user">, pagePath: readonly string[] = []): Href =>
  buildDocHref({ docId: doc.id, userId: doc.user?.username, slug: doc.slug, pagePath });

/** The slugs from the top down to a page, as the reader addresses it; empty for a page not in the tree. */
export function pageSlugPath(pages: readonly DocPageSnapshot[], clientId: string): string[] {
  for (const page of pages) {
    const own = page.slug ? [page.slug] : [];
    if (page.clientId === clientId) return own;
    const below = pageSlugPath(page.children, clientId);
    if (below.length > 0) return [...own, ...below];
  }
  return [];
}

/** The page the reader shows at a slug path, as the editor selects it; null for the document itself. */
export function pageAtSlugPath(pages: readonly DocPageSnapshot[], path: readonly string[]): string | null {
  if (path.length === 0) return null;
  for (const page of pages) {
    if (!page.slug) {
      const found = pageAtSlugPath(page.children, path);
      if (found) return found;
    } else if (page.slug === path[0]) {
      if (path.length === 1) return page.clientId ?? null;
      const found = pageAtSlugPath(page.children, path.slice(1));
      if (found) return found;
    }
  }
  return null;
}

export interface CreateRoute {
  templateId: string | null;
  projectId: string | null;
  userId: string | null;
}

export function readCreateRoute(search: string): CreateRoute {
  const query = new URLSearchParams(search);
  return { templateId: query.get("docId") || null, projectId: query.get("projectId") || null, userId: query.get("userId") || null };
}
