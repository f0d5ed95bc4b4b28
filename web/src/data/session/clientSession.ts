import { atom } from "jotai";
import { createLoadableAtom } from "@/data/storage/loadable";

/** What the client knows of the sign-in; the access token itself never leaves the native side. */
export interface ClientSession {
  session: true;
  sub?: string;
}

/** `session_status` and `refresh` answer with this record. */
export interface DesktopSessionStatus {
  authenticated: boolean;
  attemptActive: boolean;
  expiresAt: number | null;
  sub?: string;
  /** Set when this sign-in found a stored session it could not read and kept it aside. */
  earlierSessionUnreadable?: boolean;
}

/** undefined until the first session check, null when nobody is signed in. */
export const accessTokenAtom = atom<ClientSession | null | undefined>(undefined);
export const loadableAccessTokenAtom = createLoadableAtom(accessTokenAtom);

function decodeBase64Url(piece: string): string {
  const base64 = piece.replace(/-/g, "+").replace(/_/g, "/");
  const padded = base64 + "=".repeat((4 - (base64.length % 4)) % 4);
  const bytes = Uint8Array.from(atob(padded), (char) => char.charCodeAt(0));
  return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
}

function subjectOfToken(token: string): string | null {
  try {
    const claims: unknown = JSON.parse(decodeBase64Url(token.split(".")[1] ?? ""));
    if (!claims || typeof claims !== "object") return null;
    const { sub, userId } = claims as { sub?: unknown; userId?: unknown };
    if (typeof sub === "string" && sub) return sub;
    if (typeof userId === "string" && userId) return userId;
    return null;
  } catch {
    return null;
  }
}

/** The user a session record or a token names, or null. */
export function getTokenSubject(value: unknown): string | null {
  if (typeof value === "string") return subjectOfToken(value);
  if (!value || typeof value !== "object") return null;
  const { sub, access_token: accessToken } = value as { sub?: unknown; access_token?: unknown };
  if (typeof sub === "string" && sub) return sub;
  return getTokenSubject(accessToken);
}

export function createClientSession(status: unknown): ClientSession | null {
  if (!status || typeof status !== "object") return null;
  const record = status as { authenticated?: unknown; session?: unknown; access_token?: unknown };
  if (!record.authenticated && !record.session && !record.access_token) return null;
  const sub = getTokenSubject(status);
  return sub ? { session: true, sub } : { session: true };
}

/** Whether the store should take `next`: not for the same object, nor for another session of the same user. */
export function sessionChanged(previous: ClientSession | null | undefined, next: ClientSession | null): boolean {
  if (previous === next) return false;
  return !(previous && next && previous.sub === next.sub);
}
