import { invoke } from "@/desktop/bridge/client";

/** Opens an outside link in the user's default program; rejects with the native error text. */
export async function openDesktopUrl(url: string): Promise<null> {
  await invoke("open_desktop_url", { url });
  return null;
}

/** Asks where to save an export and writes it; the saved path, or null when the user cancelled. */
export function saveDesktopExport(content: string, filename: string, encoding = "utf8"): Promise<string | null> {
  return invoke<string | null>("save_desktop_export", { content, encoding, filename });
}
