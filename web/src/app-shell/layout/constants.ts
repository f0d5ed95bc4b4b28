export const DESKTOP_TITLE_BAR_HEIGHT = 44;
/** Keeps controls clear of the system's window buttons at the top left. */
export const MACOS_TRAFFIC_LIGHT_SAFE_AREA = 80;
export const COLLAPSED_TITLE_BAR_CONTROLS_WIDTH = 128;

export const DEFAULT_SIDEBAR_WIDTH = 260;
export const MIN_SIDEBAR_WIDTH = 90;
export const MAX_SIDEBAR_WIDTH = 440;
/** A sidebar this narrow or narrower shows the rail. */
export const COMPACT_SIDEBAR_WIDTH = 110;
/** Dragging the edge narrower than this closes the sidebar. */
export const SIDEBAR_CLOSE_DRAG_WIDTH = 88;
export const SIDEBAR_RESIZE_HANDLE_WIDTH = 6;
export const SIDEBAR_KEYBOARD_STEP = 16;
export const DRAWER_WIDTH = 320;
/** The window width from which the sidebar is docked. */
export const DOCKED_MIN_WIDTH = 1024;
export const APP_LAYOUT_TRANSITION = "150ms cubic-bezier(0.25, 0.1, 0.25, 1)";

/** The sidebar's colours, through the variables the theme defines for light and dark. */
export const APP_SIDEBAR_COLORS = Object.freeze({
  active: "var(--sidebarActive)",
  background: "var(--sidebarBackground)",
  border: "var(--sidebarBorder)",
  divider: "var(--sidebarDivider)",
  dividerHover: "var(--sidebarDividerHover)",
  dividerShadow: "var(--sidebarDividerShadow)",
  hover: "var(--sidebarHover)",
});

/** The home of the application. */
export function getAppHomeHref(): string {
  return "/library";
}
