import { resolveHref, type Href } from "@/routing/href";
import { DESKTOP_ROUTE_SEGMENT } from "@/routing/desktopRoute";

export interface TagRoute {
  tag: string;
  privateScope: boolean;
}

/** The tag a route names (the query has already decoded it), trimmed; the export's placeholder is no tag. */
export function readTagRoute(params: { tagName?: string | string[]; scope?: string | string[] }): TagRoute {
  const raw = Array.isArray(params.tagName) ? params.tagName.join("/") : (params.tagName ?? "");
  const tag = raw === DESKTOP_ROUTE_SEGMENT ? "" : raw.trim();
  return { tag, privateScope: params.scope === "private" };
}

/** A tag's listing, private or public. */
export function tagScreenHref({ tag, privateScope }: TagRoute): Href {
  return { pathname: "tag/[tagName]", params: { tagName: tag, ...(privateScope ? { scope: "private" } : {}) } };
}

/** Sign-in that comes back to this listing, at the address of the page the export has for it. */
export function tagSignInHref(route: TagRoute): Href {
  return { pathname: "signin", params: { redirect: resolveHref(tagScreenHref(route)) } };
}
