import { resolveHref } from "@/routing/href";

/**
 * Where signing in starts from the subscribe screen: back to this screen's own page afterwards (the creator and
 * the document travel in its query, each encoded), keeping the document when there is one.
 */
export function subscribeSignInHref(userId: string, docId: string | null | undefined): string {
  const back = resolveHref({ pathname: "/[userId]/subscribe", params: { userId, docId: docId || undefined } });
  return resolveHref({ pathname: "/signin", params: { redirect: back } });
}
