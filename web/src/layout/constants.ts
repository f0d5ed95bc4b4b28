export const DESKTOP_TITLE_BAR_HEIGHT = 44;
export const DEFAULT_SIDEBAR_WIDTH = 260;

/** The home of the application. */
export function getAppHomeHref(): string {
  return "/library";
}
