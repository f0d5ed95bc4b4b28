import { DESKTOP_ROUTE_SEGMENT } from "./desktopRoute";

export type RouteParamValue = string | number | readonly string[] | null | undefined;
export type RouteParams = Record<string, RouteParamValue>;

/** A route reference: a path text, or a route shape with [name] / [...name] segments and its values. */
export type Href = string | { pathname: string; params?: RouteParams };

const absoluteUrl = /^[a-zA-Z][a-zA-Z\d+.-]*:/;
const dynamicSegment = /\[(?:\.\.\.)?[^\]/]+\]/g;

function paramText(value: string | number | readonly string[]): string {
  return Array.isArray(value) ? value.join("/") : String(value);
}

/**
 * The URL of a route in the desktop export: every dynamic segment is the literal `desktop-route` and every
 * parameter travels in the query.
 */
export function resolveHref(href: Href): string {
  const { pathname, params } = typeof href === "string" ? { pathname: href, params: undefined } : href;
  let resolved = pathname;
  if (params) {
    if (resolved.includes("[")) resolved = resolved.replace(dynamicSegment, DESKTOP_ROUTE_SEGMENT);
    const query = Object.entries(params)
      .filter((entry): entry is [string, string | number | readonly string[]] => entry[1] !== undefined && entry[1] !== null)
      .map(([name, value]) => `${name}=${encodeURIComponent(paramText(value))}`)
      .join("&");
    if (query) resolved = `${resolved}?${query}`;
  }
  if (!absoluteUrl.test(resolved) && !resolved.startsWith("/")) resolved = `/${resolved}`;
  return resolved;
}

function withoutTrailingSlashes(path: string): string {
  const trimmed = path.replace(/\/+$/, "");
  return trimmed === "" && path.startsWith("/") ? "/" : trimmed;
}

function searchValue(search: string | Record<string, RouteParamValue>, name: string): string | null {
  if (typeof search === "string") return new URLSearchParams(search).get(name);
  const value = search[name];
  return value === undefined || value === null ? null : paramText(value);
}

/** Whether a route reference points at the page with this path and query. */
export function hrefMatchesPathname(
  href: Href,
  pathname: string,
  search: string | Record<string, RouteParamValue>,
): boolean {
  const resolved = resolveHref(href);
  const queryStart = resolved.indexOf("?");
  const path = queryStart < 0 ? resolved : resolved.slice(0, queryStart);
  if (withoutTrailingSlashes(path) !== withoutTrailingSlashes(pathname)) return false;
  if (queryStart < 0) return true;
  for (const [name, value] of new URLSearchParams(resolved.slice(queryStart + 1))) {
    if (searchValue(search, name) !== value) return false;
  }
  return true;
}

/** Where a reference leads: a page of this program, or an outside link for the user's default program. */
export type NavigationTarget = { kind: "page"; href: string } | { kind: "outside"; url: string };

/**
 * Outside links never load in the window that holds the native bridge: only pages of the program's own origin
 * reach `location`, everything absolute goes to the native link opener, which refuses schemes it does not allow.
 */
export function navigationTarget(
  href: Href,
  // Pre-rendering knows no origin: every absolute URL is then outside.
  here: Pick<Location, "protocol" | "host"> | null = typeof window === "undefined" ? null : window.location,
): NavigationTarget {
  const resolved = resolveHref(href);
  if (resolved.startsWith("//")) return { kind: "outside", url: `https:${resolved}` };
  if (!absoluteUrl.test(resolved)) return { kind: "page", href: resolved };
  let url: URL;
  try {
    url = new URL(resolved);
  } catch {
    return { kind: "outside", url: resolved };
  }
  if (here && url.protocol === here.protocol && url.host === here.host && url.host !== "") {
    return { kind: "page", href: `${url.pathname}${url.search}${url.hash}` };
  }
  return { kind: "outside", url: resolved };
}
