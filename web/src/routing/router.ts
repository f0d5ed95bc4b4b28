import { currentHistoryIndex, syncHistoryState } from "./desktopHistory";
import { navigationTarget, type Href, type RouteParamValue } from "./href";
import { confirmLeaving } from "./leaveGuard";
import { followOutsideLink } from "./outsideLinks";

export const INVALID_HISTORY_INDEX = "Invalid history index";

type PageLoader = Pick<Location, "assign" | "replace">;

export function createFullPageRouter(loader: () => PageLoader = () => window.location) {
  const load = (href: Href, how: "assign" | "replace"): void => {
    const target = navigationTarget(href);
    if (target.kind === "outside") void followOutsideLink(target.url);
    else loader()[how](target.href);
  };
  return {
    push: (href: Href): void => load(href, "assign"),
    navigate: (href: Href): void => load(href, "assign"),
    replace: (href: Href): void => load(href, "replace"),
    back: (): void => window.history.back(),
  };
}

/**
 * The navigator for code outside components: every navigation is a full page load (a page with unsaved changes
 * is asked through the web view's before-unload question).
 */
export const router = createFullPageRouter();

/** The client-side navigation the in-page router runs once the leave guards agree. */
export interface PageNavigator {
  push(href: string): void;
  replace(href: string): void;
  back(): void;
  prefetch(href: string): void;
}

export function createInPageRouter(navigator: PageNavigator) {
  const go = async (href: Href, how: "push" | "replace"): Promise<void> => {
    const target = navigationTarget(href);
    if (target.kind === "outside") {
      await followOutsideLink(target.url);
      return;
    }
    if (await confirmLeaving(target.href)) navigator[how](target.href);
  };
  const back = async (): Promise<void> => {
    if (await confirmLeaving(null)) navigator.back();
  };
  return {
    push: (href: Href) => go(href, "push"),
    navigate: (href: Href) => go(href, "push"),
    replace: (href: Href) => go(href, "replace"),
    prefetch(href: Href): void {
      const target = navigationTarget(href);
      if (target.kind === "page") navigator.prefetch(target.href);
    },
    back,
    pop: back,
    /** Sets or (with undefined) removes query parameters, replacing the current URL in place. */
    setParams(params: Record<string, RouteParamValue>): void {
      const url = new URL(window.location.href);
      for (const [name, value] of Object.entries(params)) {
        if (value === undefined) url.searchParams.delete(name);
        else url.searchParams.set(name, Array.isArray(value) ? value.join("/") : String(value ?? ""));
      }
      window.history.replaceState(window.history.state, "", `${url.pathname}${url.search}${url.hash}`);
      syncHistoryState();
    },
    /** Goes to an absolute history position. */
    popTo(position: number): Promise<void> {
      if (!Number.isInteger(position) || position < 0 || position >= window.history.length) {
        throw new Error(INVALID_HISTORY_INDEX);
      }
      const delta = position - currentHistoryIndex();
      if (delta === 0) return Promise.resolve();
      return confirmLeaving(null).then((leave) => {
        if (leave) window.history.go(delta);
      });
    },
  };
}

export type InPageRouter = ReturnType<typeof createInPageRouter>;
