import type { Href } from "@/routing/href";

export interface LinkedDoc {
  id: string;
  slug?: string | null;
  user?: { username?: string | null } | null;
}

/** A document's address: by owner and slug when both are known, else by id. */
export function docHref(doc: LinkedDoc): Href {
  const username = doc.user?.username;
  if (username && doc.slug) return { pathname: "[userId]/[slug]", params: { userId: username, slug: doc.slug } };
  return { pathname: "doc/[docId]", params: { docId: doc.id } };
}

/** A document's editor. */
export function docEditHref(doc: Pick<LinkedDoc, "id">): Href {
  return { pathname: "doc/[docId]/update", params: { docId: doc.id } };
}
