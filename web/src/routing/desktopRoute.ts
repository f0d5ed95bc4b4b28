// The desktop export has one page per route shape: every dynamic segment is this literal, and the real values
// travel in the query string.
export const DESKTOP_ROUTE_SEGMENT = "desktop-route";

type DesktopRouteParams<Single extends string, CatchAll extends string> = Record<Single, string> &
  Record<CatchAll, string[]>;

/** The one set of static params of a dynamic page: `desktop-route` for each segment, `[desktop-route]` for a catch-all. */
export function desktopRouteParams<Single extends string, CatchAll extends string = never>(
  segments: readonly Single[],
  catchAll?: CatchAll,
): DesktopRouteParams<Single, CatchAll>[] {
  const params: Record<string, string | string[]> = {};
  for (const segment of segments) params[segment] = DESKTOP_ROUTE_SEGMENT;
  if (catchAll !== undefined) params[catchAll] = [DESKTOP_ROUTE_SEGMENT];
  return [params as DesktopRouteParams<Single, CatchAll>];
}
