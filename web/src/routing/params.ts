"use client";

import { useParams, usePathname } from "next/navigation";
import { useMemo, useSyncExternalStore } from "react";
import { subscribeToDesktopHistory } from "./desktopHistory";

export type LocalSearchParams = Record<string, string | string[]>;

function subscribeToLocation(listener: () => void): () => void {
  window.addEventListener("popstate", listener);
  const unsubscribe = subscribeToDesktopHistory(listener);
  return () => {
    window.removeEventListener("popstate", listener);
    unsubscribe();
  };
}

const readSearch = () => window.location.search;
// Pre-rendered pages know no query; the values arrive on the first client render.
const serverSearch = () => "";

/** The page's path parameters (literally `desktop-route` here) overlaid by the query, which wins. */
export function mergeRouteParams(pathParams: Record<string, string | string[]> | null, search: string): LocalSearchParams {
  return { ...(pathParams ?? {}), ...Object.fromEntries(new URLSearchParams(search)) };
}

export function useLocalSearchParams<T extends LocalSearchParams = LocalSearchParams>(): Partial<T> {
  const pathParams = useParams() as Record<string, string | string[]> | null;
  const search = useSyncExternalStore(subscribeToLocation, readSearch, serverSearch);
  return useMemo(() => mergeRouteParams(pathParams, search) as Partial<T>, [pathParams, search]);
}

/** The non-empty segments of the current path. */
export function useSegments(): string[] {
  const pathname = usePathname() ?? "";
  return useMemo(() => pathname.split("/").filter(Boolean), [pathname]);
}
