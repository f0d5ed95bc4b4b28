// Usage events for the analytics tag the page may have loaded (only with the person's consent).

type TagFunction = (...args: unknown[]) => void;
declare global {
  interface Window {
    gtag?: TagFunction;
    clarity?: TagFunction;
    dataLayer?: unknown[];
  }
}

/** Sends an analytics event when a tag is loaded, without its empty parameters; whether it was sent. */
export function trackWebEvent(name: string, parameters: Record<string, unknown> = {}): boolean {
  if (typeof window === "undefined" || typeof window.gtag !== "function") return false;
  const present = Object.fromEntries(Object.entries(parameters).filter(([, value]) => value !== null && value !== undefined));
  window.gtag("event", name, present);
  return true;
}
