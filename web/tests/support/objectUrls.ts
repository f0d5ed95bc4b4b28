import { vi } from "vitest";

/**
 * Gives the page a URL whose object addresses (which jsdom's lacks) are all `address`. It is a subclass, so the
 * page's own URL is left as it was for the files after this one.
 */
export function stubObjectUrls(address: string): void {
  vi.stubGlobal("URL", Object.assign(class extends URL {}, { createObjectURL: () => address }));
}
