import { makerSettings } from "./makerSettings";

const domain = makerSettings.productDomain;
const webUrl = `https://${domain}`;
const contactPage = `${webUrl}/velkora/contact`;

export const PRODUCT = {
  clients: ["com.velkora.ios", "com.velkora.android", "com.velkora.desktop", "com.velkora.web"],
  name: "Velkora",
  domain,
  company: makerSettings.companyName,
  apiDomain: `api.${domain}`,
  webUrl,
  uriPrefix: `velkora://${domain}`,
  legal: {
    terms: `${webUrl}/velkora/terms`,
    privacy: `${webUrl}/velkora/privacy`,
    trust: `${webUrl}/velkora/trust`,
    support: contactPage,
  },
  forms: { contact: contactPage },
  companyContact: makerSettings.companyContact,
  // The mobile stores carry no desktop entry.
  store: { apple: { available: false }, google: { available: false } },
} as const;

// Untranslated product texts; the localised settings read them as catalogue keys.
export const productMessages = {
  description: "Interactive guides for learning, planning, and doing",
  longDescription:
    "Create interactive lessons, guided plans, forms, assessments, calculators, and workflows that people can use again and again.",
} as const;

