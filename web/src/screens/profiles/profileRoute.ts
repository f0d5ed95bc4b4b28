import { DESKTOP_ROUTE_SEGMENT } from "@/routing/desktopRoute";
import type { Href } from "@/routing/href";

/** The user a profile route names (a username or an id); the export's placeholder names nobody. */
export function routeUserId(value: string | string[] | undefined): string | null {
  const text = Array.isArray(value) ? value[0] : value;
  return text && text !== DESKTOP_ROUTE_SEGMENT ? text : null;
}

export interface LinkedUser {
  id: string;
  username?: string | null;
}

/** A profile's address and its people lists: by username, else by id. */
export const profileHref = (user: LinkedUser, list?: "followers" | "following" | "docs"): Href => ({
  pathname: list ? `[userId]/${list}` : "[userId]",
  params: { userId: user.username || user.id },
});

/** A description longer than this many lines is cut until the reader asks for the rest. */
export const DESCRIPTION_LINES = 10;

export const descriptionIsLong = (description: string) => description.split("\n").length > DESCRIPTION_LINES;
