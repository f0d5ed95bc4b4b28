// The system share sheet and text messages: not available on the desktop.
import { resolveNull } from "./inert";

export const shareAsync = resolveNull;
export const isAvailableAsync = async (): Promise<boolean> => false;
export const sendSMSAsync = async (..._args: unknown[]) => ({ result: "cancelled" as const });
