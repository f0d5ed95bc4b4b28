"use client";

import { useParams } from "next/navigation";
import { useMemo } from "react";
import { useRoutePathname, useRouteSearch } from "./location";

export type LocalSearchParams = Record<string, string | string[]>;

/** The page's path parameters (literally `desktop-route` here) overlaid by the query, which wins. */
export function mergeRouteParams(pathParams: Record<string, string | string[]> | null, search: string): LocalSearchParams {
  return { ...(pathParams ?? {}), ...Object.fromEntries(new URLSearchParams(search)) };
}

export function useLocalSearchParams<T extends LocalSearchParams = LocalSearchParams>(): Partial<T> {
  const pathParams = useParams() as Record<string, string | string[]> | null;
  const search = useRouteSearch();
  return useMemo(() => mergeRouteParams(pathParams, search) as Partial<T>, [pathParams, search]);
}

/** The non-empty segments of the current path. */
export function useSegments(): string[] {
  const pathname = useRoutePathname();
  return useMemo(() => pathname.split("/").filter(Boolean), [pathname]);
}
