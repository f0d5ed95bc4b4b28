// Consent for the usage analytics. The desktop runtime never shows the web site's banner; a decision stored by
// other means is honoured.

export const COOKIE_CONSENT_KEY = "cookie_consent";
export const COOKIE_CONSENT_CHANGED_EVENT = "velkora:cookie-consent-changed";
export const COOKIE_PREFERENCES_EVENT = "velkora:cookie-preferences";

export type CookieConsent = "yes" | "no";
type ConsentState = "granted" | "denied";

export function cookieConsentGiven(): CookieConsent | null {
  try {
    const stored = window.localStorage.getItem(COOKIE_CONSENT_KEY);
    return stored === "yes" || stored === "no" ? stored : null;
  } catch {
    return null;
  }
}

export function saveCookieConsent(consent: CookieConsent): void {
  window.localStorage.setItem(COOKIE_CONSENT_KEY, consent);
  window.dispatchEvent(new CustomEvent(COOKIE_CONSENT_CHANGED_EVENT, { detail: consent }));
}

export function showCookiePreferences(): void {
  window.dispatchEvent(new CustomEvent(COOKIE_PREFERENCES_EVENT));
}

/** Tells the loaded analytics about a decision. */
export function updateLoadedAnalytics(consent: CookieConsent): void {
  const state: ConsentState = consent === "yes" ? "granted" : "denied";
  window.gtag?.("consent", "update", {
    ad_personalization: state,
    ad_storage: state,
    ad_user_data: state,
    analytics_storage: state,
  });
  window.clarity?.("consentv2", { ad_Storage: "denied", analytics_Storage: state });
}
