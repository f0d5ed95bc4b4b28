import { makerSettings } from "./makerSettings";

const domain = makerSettings.productDomain;

export const PRODUCT = {
  name: "Velkora",
  domain,
  company: makerSettings.companyName,
  apiDomain: `api.${domain}`,
  webUrl: `https://${domain}`,
  uriPrefix: `velkora://${domain}`,
} as const;

// Untranslated product texts; the localised settings read them as catalogue keys.
export const productMessages = {
  description: "Interactive guides for learning, planning, and doing",
  longDescription:
    "Create interactive lessons, guided plans, forms, assessments, calculators, and workflows that people can use again and again.",
} as const;
