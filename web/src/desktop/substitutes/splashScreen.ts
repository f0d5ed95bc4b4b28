// The splash screen: the program has its own start-up overlay.
import { resolveNull } from "./inert";

export const hideAsync = resolveNull;
export const preventAutoHideAsync = resolveNull;
