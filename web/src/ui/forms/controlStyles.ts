// The look every control shares while disabled, and the pickers' shared settings.
export const DISABLED_CONTROL_BACKGROUND = "$color2" as const;
export const DISABLED_CONTROL_OPACITY = 0.55;
export const DISABLED_CONTROL_TEXT_COLOR = "$color10" as const;
export const DISABLED_CONTROL_LABEL_COLOR = "$color10" as const;
/** The editor's pickers use the platform's own select element. */
export const EDITOR_SELECT_PROPS = Object.freeze({ native: true as const });
/** The picker's list lies above everything. */
export const SELECT_CONTENT_STYLE = Object.freeze({ zIndex: 200000 });
