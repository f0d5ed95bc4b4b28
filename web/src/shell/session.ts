import { atom } from "jotai";

/** The session's access token, when the root was given one; the native side holds the real session. */
export const accessTokenAtom = atom<string | null>(null);
