// Haptic feedback: a desktop cannot vibrate.
import { resolveNull } from "./inert";

export const ImpactFeedbackStyle = { Heavy: "heavy", Light: "light", Medium: "medium", Rigid: "rigid", Soft: "soft" } as const;
export const NotificationFeedbackType = { Error: "error", Success: "success", Warning: "warning" } as const;
export const impactAsync = resolveNull;
export const notificationAsync = resolveNull;
export const selectionAsync = resolveNull;
