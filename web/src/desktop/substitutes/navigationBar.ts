// The phone's system navigation bar: a desktop window has none.
import { resolveNull } from "./inert";

export const setBackgroundColorAsync = resolveNull;
export const setButtonStyleAsync = resolveNull;
export const setPositionAsync = resolveNull;
