// The native session commands and the fetch that signs service requests with the desktop session.
import { invoke } from "@/desktop/bridge/client";
import { webStore } from "@/data/storage/storageAdapters";
import type { DesktopSessionStatus } from "./clientSession";

export const NOT_AUTHENTICATED = "Desktop session is not authenticated";
export const REQUIRES_REFRESH = "Desktop access token requires refresh";

export interface DesktopAuthSession {
  authUrl: string;
  callbackUrl: string;
}

interface AuthorizationHeaders {
  authorization: string;
  dpop: string;
}

export interface DesktopFetchInit extends Omit<RequestInit, "headers"> {
  headers?: Record<string, string>;
}

// One server nonce for the whole application: the response read last wins. It is kept in the window's session
// storage because each screen is a page of its own, and a page that started without it had its first requests
// refused for want of it.
const NONCE_KEY = "velkora.dpopNonce";
const nonceStore = () => webStore("sessionStorage");
const storedNonce = (): string | undefined => nonceStore()?.getItem(NONCE_KEY) ?? undefined;
let pendingRefresh: Promise<DesktopSessionStatus> | null = null;

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export function beginDesktopAuth(): Promise<DesktopAuthSession> {
  return invoke<DesktopAuthSession>("begin_auth");
}

export function getDesktopSessionStatus(): Promise<DesktopSessionStatus> {
  return invoke<DesktopSessionStatus>("session_status");
}

/** One `refresh` at a time: callers that arrive while one is pending share it. */
export function refreshDesktopSession(): Promise<DesktopSessionStatus> {
  if (pendingRefresh) return pendingRefresh;
  const call = invoke<DesktopSessionStatus>("refresh");
  pendingRefresh = call;
  const clear = () => {
    if (pendingRefresh === call) pendingRefresh = null;
  };
  call.then(clear, clear);
  return call;
}

export function logoutDesktopSession(): Promise<unknown> {
  nonceStore()?.removeItem(NONCE_KEY);
  return invoke("logout");
}

function askForHeaders(method: string, url: string): Promise<AuthorizationHeaders> {
  const args: Record<string, unknown> = { method, url };
  const nonce = storedNonce();
  if (nonce !== undefined) args.nonce = nonce;
  return invoke<AuthorizationHeaders>("authorization_headers", args);
}

/** The signing headers for one request, or null when it is to go out unsigned (nobody signed in). */
async function headersFor(method: string, url: string): Promise<AuthorizationHeaders | null> {
  try {
    return await askForHeaders(method, url);
  } catch (error) {
    const text = errorText(error);
    if (text === NOT_AUTHENTICATED) return null;
    if (text !== REQUIRES_REFRESH) throw error;
  }
  try {
    await refreshDesktopSession();
  } catch (error) {
    if (errorText(error) === NOT_AUTHENTICATED) return null;
    throw error;
  }
  return askForHeaders(method, url);
}

function send(url: string, init: DesktopFetchInit, signing: AuthorizationHeaders | null): Promise<Response> {
  if (!signing) return fetch(url, init);
  return fetch(url, {
    ...init,
    headers: { ...init.headers, Authorization: signing.authorization, DPoP: signing.dpop },
  });
}

/** The web view's fetch, with the desktop session's `Authorization` and DPoP proof when one is usable. */
export async function desktopAuthenticatedFetch(input: string | URL, init: DesktopFetchInit = {}): Promise<Response> {
  const url = String(input);
  const method = init.method ?? "GET";
  const signing = await headersFor(method, url);
  const response = await send(url, init, signing);
  const nonce = response.headers.get("DPoP-Nonce");
  if (nonce !== null) nonceStore()?.setItem(NONCE_KEY, nonce);
  if (!signing || response.status !== 401) return response;
  // A challenge with a fresh nonce is answered at once; otherwise the token itself was refused.
  if (nonce === null) await refreshDesktopSession();
  return send(url, init, await headersFor(method, url));
}
