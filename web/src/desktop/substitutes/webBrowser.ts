// The in-app browser: its sessions become windows of the system browser.
import { openDesktopUrl } from "@/desktop/commands";
import { resolveNull } from "./inert";

export const WebBrowserResultType = { CANCEL: "cancel", DISMISS: "dismiss", LOCKED: "locked", OPENED: "opened" } as const;
export const WebBrowserPresentationStyle = {
  AUTOMATIC: "automatic",
  CURRENT_CONTEXT: "currentContext",
  FORM_SHEET: "formSheet",
  FULL_SCREEN: "fullScreen",
  OVER_CURRENT_CONTEXT: "overCurrentContext",
  OVER_FULL_SCREEN: "overFullScreen",
  PAGE_SHEET: "pageSheet",
  POPOVER: "popover",
} as const;

// The system browser is asked to open the page; nothing waits for a result page.
export async function openBrowserAsync(url: string, ..._options: unknown[]) {
  await openDesktopUrl(url);
  return { type: WebBrowserResultType.OPENED, url };
}

export const maybeCompleteAuthSession = () => ({ message: "No auth session is currently in progress.", type: "dismiss" as const });
export const getCustomTabsSupportingBrowsersAsync = async () => ({
  browserPackages: [] as string[],
  defaultBrowserPackage: null,
  preferredBrowserPackage: null,
  servicePackages: [] as string[],
});
export const warmUpAsync = resolveNull;
export const coolDownAsync = resolveNull;
export const mayInitWithUrlAsync = resolveNull;
