import { resolveHref } from "@/routing/href";

/** Where signing in starts from the subscribe screen: back to it afterwards, keeping the document when there is one. */
export function subscribeSignInHref(userId: string, docId: string | null | undefined): string {
  const back = resolveHref({ pathname: `/${encodeURIComponent(userId)}/subscribe`, params: { docId: docId || undefined } });
  return resolveHref({ pathname: "/signin", params: { redirect: back } });
}
