import type { Href } from "@/routing/href";
import { normalizeDocPagePath } from "./pageTree";

export interface DocRouteIdentity {
  docId?: string | null;
  userId?: string | null;
  slug?: string | null;
}

/** What the service's `node` field resolves: "owner/slug" when both are known, else the document id. */
export function resolveDocIdentifier({ docId, userId, slug }: DocRouteIdentity): string | null {
  if (userId && slug) return `${userId}/${slug}`;
  return docId || null;
}

/** The reader's address of a document, or of one of its pages. */
export function buildDocHref({ doc, docId, userId, slug, pagePath }: DocRouteIdentity & { doc?: { id?: string | null } | null; pagePath?: unknown }): Href {
  const path = normalizeDocPagePath(pagePath);
  if (slug && userId) {
    return path.length > 0 ? { pathname: "[userId]/[slug]/[...pagePath]", params: { userId, slug, pagePath: path } } : { pathname: "[userId]/[slug]", params: { userId, slug } };
  }
  const id = docId || doc?.id || "";
  return path.length > 0 ? { pathname: "doc/[docId]/[...pagePath]", params: { docId: id, pagePath: path } } : { pathname: "doc/[docId]", params: { docId: id } };
}

/** The comments address of a document; a page path travels as the `pagePath` parameter. */
export function buildDocCommentsHref({ doc, docId, userId, slug, pagePath }: DocRouteIdentity & { doc?: { id?: string | null } | null; pagePath?: unknown }): Href {
  const path = normalizeDocPagePath(pagePath);
  const pageParam = path.length > 0 ? { pagePath: path } : {};
  if (userId && slug) return { pathname: "[userId]/[slug]/comments", params: { userId, slug, ...pageParam } };
  return { pathname: "doc/[docId]/comments", params: { docId: docId || doc?.id || "", ...pageParam } };
}

/** The comments address as text. */
export function buildDocCommentsPath({ doc, docId, userId, slug, pagePath }: DocRouteIdentity & { doc?: { id?: string | null } | null; pagePath?: unknown }): string {
  const path = normalizeDocPagePath(pagePath);
  const base = userId && slug ? `${userId}/${slug}/comments` : `doc/${docId || doc?.id || ""}/comments`;
  return path.length > 0 ? `${base}?pagePath=${encodeURIComponent(path.join("/"))}` : base;
}
