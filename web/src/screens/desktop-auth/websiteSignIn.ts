// The website's half of the end of a desktop sign-in: the desktop app already holds its session; the website
// signs the browser in too when it can.
import { sendBrowserTo } from "@/routing/browserNavigation";

export const AUTH_COMPLETE_PATH = "/desktop/auth/complete";

export type WebsiteSignInState = "checking" | "ready" | "error";

/**
 * Only a page served by the website does this: inside the desktop program the same page has neither a website
 * session to check nor a reason to leave for the deep link.
 */
export function servedByWebsite(): boolean {
  return window.location.protocol === "https:" || window.location.protocol === "http:";
}

async function websiteSessionActive(): Promise<boolean> {
  const response = await fetch("/api/auth/session", { cache: "no-store", credentials: "same-origin" });
  if (!response.ok) throw new Error(`session check answered ${response.status}`);
  const body: unknown = await response.json();
  return !!body && typeof body === "object" && (body as { authenticated?: unknown }).authenticated === true;
}

async function singleSignOnUrl(): Promise<string> {
  const response = await fetch("/api/auth/sso", {
    method: "POST",
    credentials: "same-origin",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ redirect: AUTH_COMPLETE_PATH }),
  });
  if (!response.ok) throw new Error(`single sign-on answered ${response.status}`);
  const body: unknown = await response.json();
  const url = body && typeof body === "object" ? (body as { authorizationUrl?: unknown }).authorizationUrl : undefined;
  if (typeof url !== "string" || url === "") throw new Error("single sign-on gave no authorization URL");
  return url;
}

/**
 * "ready" when the website already knows the browser; otherwise the browser leaves for the website's single
 * sign-on (and the page stays "checking" until it has gone); "error" when either step fails.
 */
export async function signInToWebsite(): Promise<WebsiteSignInState> {
  try {
    if (await websiteSessionActive()) return "ready";
    sendBrowserTo(await singleSignOnUrl());
    return "checking";
  } catch {
    return "error";
  }
}
