// Link opening: outside links open in the user's default programs, through the native command.
import { Linking } from "react-native";
import { openDesktopUrl } from "@/desktop/commands";

export const openURL = (url: string): Promise<null> => openDesktopUrl(url);

export const canOpenURL = (url: string): Promise<boolean> => Linking.canOpenURL(url);

export function createURL(path = ""): string {
  return `/${path.replace(/^\/+/, "")}`;
}

export interface ParsedURL {
  hostname?: string;
  path: string;
  queryParams: Record<string, string>;
  scheme?: string;
}

export function parse(text: string): ParsedURL {
  let url: URL;
  try {
    url = new URL(text);
  } catch {
    return { path: text, queryParams: {} };
  }
  return {
    hostname: url.hostname,
    path: url.pathname,
    queryParams: Object.fromEntries(url.searchParams),
    scheme: url.protocol.replace(/:$/, ""),
  };
}
