// The maker's values live in one file shared with the native build; it is read at build time.
import settings from "../../../maker-settings.json";

export interface MakerSettings {
  productDomain: string;
  stagingApiHost: string;
  companyName: string;
  updateHost: string;
  chatEndpoints: { production: string; staging: string };
  /** Empty in the desktop build: the provider's remote script loads only for a configured key. */
  stripePublishableKeys: { live: string; test: string };
  stripeLinks: { dashboard: string; accountVerification: string };
  companyContact: {
    email: Record<"billing" | "legal" | "marketing" | "privacy" | "security" | "support", string>;
    address: string;
    phone: string;
  };
  /** The application id the network's share dialog wants; set by the maker. */
  facebookAppId: string;
  /** Empty in the desktop build: a loader runs only when its identifier is set. */
  analytics: { googleAnalyticsMeasurementId: string; microsoftClarityProjectId: string };
}

export const makerSettings: MakerSettings = settings;
