"use client";

import { usePathname } from "next/navigation";
import { useSyncExternalStore } from "react";
import { subscribeToDesktopHistory } from "./desktopHistory";

/**
 * The route a path names: the program opens its pages as "<path>/index.html" (its start page is "/index.html"),
 * while each page is pre-rendered for "<path>/"; both must read the same route or the first render differs.
 */
export function routePathname(pathname: string): string {
  const route = pathname.replace(/\/index\.html$/, "/");
  return route === "" ? "/" : route;
}

/** The current route's path, the same in the pre-rendered page and on the client's first render. */
export function useRoutePathname(): string {
  return routePathname(usePathname() ?? "/");
}

function subscribeToLocation(listener: () => void): () => void {
  window.addEventListener("popstate", listener);
  const unsubscribe = subscribeToDesktopHistory(listener);
  return () => {
    window.removeEventListener("popstate", listener);
    unsubscribe();
  };
}

const readSearch = () => window.location.search;
// Pre-rendered pages know no query; the values arrive right after hydration.
const serverSearch = () => "";

/** The current query string ("?a=b" or ""), read so the first client render matches the pre-rendered page. */
export function useRouteSearch(): string {
  return useSyncExternalStore(subscribeToLocation, readSearch, serverSearch);
}
