// Addresses of the editor's two routes and of the reader it hands over to.
import { buildDocHref } from "@/documents/pages/docAddress";
import type { Href } from "@/routing/href";
import type { EditorDoc } from "./docFormModel";

export const docUpdateHref = (docId: string, editorMode?: "source"): Href => ({ pathname: "doc/[docId]/update", params: { docId, ...(editorMode ? { editorMode } : {}) } });

/** The reader's address: by owner and slug when both are known, else by id. */
export const docReaderHref = (doc: Pick<EditorDoc, "id" | "slug" | "user">): Href => buildDocHref({ docId: doc.id, userId: doc.user?.username, slug: doc.slug });

export interface CreateRoute {
  templateId: string | null;
  projectId: string | null;
  userId: string | null;
}

export function readCreateRoute(search: string): CreateRoute {
  const query = new URLSearchParams(search);
  return { templateId: query.get("docId") || null, projectId: query.get("projectId") || null, userId: query.get("userId") || null };
}
