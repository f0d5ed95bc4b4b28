/** The window's safe-area insets: a desktop window has none. */
export const SAFE_AREA_INSETS = Object.freeze({ top: 0, right: 0, bottom: 0, left: 0 });
