import packageJson from "../../package.json";
import { __ } from "@/i18n/localisation";
import { LOCALES } from "@/i18n/locales";
import { makerSettings } from "./makerSettings";
import { PRODUCT, productMessages } from "./product";

type Interval = { singular: string; plural: string; periodicity: string };

// Text members are catalogue keys translated at each read, so a language change shows on the next read.
export const ProductSettings = {
  version: packageJson.version,
  name: PRODUCT.name,
  company: PRODUCT.company,
  companyContact: PRODUCT.companyContact,
  legal: PRODUCT.legal,
  store: PRODUCT.store,
  domain: PRODUCT.domain,
  webUrl: PRODUCT.webUrl,
  forms: PRODUCT.forms,
  uriPrefix: PRODUCT.uriPrefix,
  email: PRODUCT.companyContact.email.support,
  get tagline() {
    return __("Write it. Make it live.");
  },
  get coreNarrative() {
    return __("Create interactive guides for learning, planning, and doing.");
  },
  get description() {
    return __("Interactive guides for learning, planning, and doing");
  },
  get longDescription() {
    return __(
      "Create interactive lessons, guided plans, forms, assessments, calculators, and workflows that people can use again and again.",
    );
  },
  messages: { longDescription: productMessages.longDescription },
  openGraphType: "velkora",
  tamaguiCssUrl: process.env.NEXT_PUBLIC_TAMAGUI_CSS_URL || "/tamagui.css",
  video: { bitrate: 1344100, maxFileSize: 15000000 },
  limits: { pageSize: 40, groupSize: 200, columnSize: 4, mediaPageSize: 79 },
  locales: LOCALES,
  get interval(): Record<"WEEK" | "MONTH" | "YEAR", Interval> {
    return {
      WEEK: { singular: __("Week"), plural: __("Weeks"), periodicity: __("Weekly") },
      MONTH: { singular: __("Month"), plural: __("Months"), periodicity: __("Monthly") },
      YEAR: { singular: __("Year"), plural: __("Years"), periodicity: __("Yearly") },
    };
  },
  analytics: makerSettings.analytics,
};

/** A page's document title: its own title and the product name, or the product name alone. */
export function pageTitle(title?: string): string {
  return title ? `${title} - ${PRODUCT.name}` : PRODUCT.name;
}
