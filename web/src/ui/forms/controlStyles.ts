// The look every control shares while disabled, and the pickers' shared settings.
export const DISABLED_CONTROL_BACKGROUND = "$color2" as const;
export const DISABLED_CONTROL_OPACITY = 0.55;
export const DISABLED_CONTROL_LABEL_COLOR = "$color10" as const;
/** The picker's list lies above everything. */
export const SELECT_CONTENT_STYLE = Object.freeze({ zIndex: 200000 });
/**
 * The theme of a filled action and a chosen chip: dark on a light page, light on a dark one. The theme sets the
 * background and text of rest, hover and press together; colouring only the resting background and text leaves the
 * kit's light hover and press backgrounds under light text.
 */
export const EMPHASIS_THEME = "accent" as const;
