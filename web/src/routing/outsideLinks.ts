import { openDesktopUrl } from "@/desktop/commands";

/** Opens an outside link in the user's default program; a refusal is reported, not thrown at the click. */
export async function followOutsideLink(url: string): Promise<string | null> {
  try {
    await openDesktopUrl(url);
    return null;
  } catch (error) {
    const text = typeof error === "string" ? error : error instanceof Error ? error.message : String(error);
    console.warn(`Could not open ${url}: ${text}`);
    return text;
  }
}
