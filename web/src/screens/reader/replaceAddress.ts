import { syncHistoryState } from "@/routing/desktopHistory";
import { resolveHref, type Href } from "@/routing/href";

/**
 * Puts another address of the same screen in place of the current one, without a new history entry and without
 * a navigation: the screen stays mounted and reads the new route from the address. The export's pages live at
 * "<path>/", so the path keeps its trailing slash for a reload to find the page.
 */
export function replaceAddress(href: Href): void {
  const resolved = resolveHref(href);
  const queryStart = resolved.indexOf("?");
  const path = queryStart < 0 ? resolved : resolved.slice(0, queryStart);
  const query = queryStart < 0 ? "" : resolved.slice(queryStart);
  window.history.replaceState(window.history.state, "", `${path.endsWith("/") ? path : `${path}/`}${query}`);
  syncHistoryState();
}
