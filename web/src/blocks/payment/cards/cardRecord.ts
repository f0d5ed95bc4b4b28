// What the client reads of a saved card: the provider's record within `serviceData`.

export interface CardNode {
  id: string;
  userId?: string | null;
  serviceCardId?: string | null;
  serviceData?: unknown;
}

export interface CardDetails {
  brand: string | null;
  last4: string;
  name: string;
  expMonth: number | null;
  expYear: number | null;
  addressCity: string | null;
  addressZip: string | null;
}

export type CardBrandKey = "visa" | "mastercard" | "amex" | "discover" | "jcb" | "diners" | "generic";

const BRAND_KEYS: Record<string, CardBrandKey> = {
  Visa: "visa",
  MasterCard: "mastercard",
  "American Express": "amex",
  Discover: "discover",
  JCB: "jcb",
  "Diners Club": "diners",
};

const text = (value: unknown): string | null => (typeof value === "string" && value !== "" ? value : null);
const whole = (value: unknown): number | null => (typeof value === "number" && Number.isInteger(value) ? value : null);

export function cardDetails(card: CardNode | null | undefined): CardDetails {
  const data = (typeof card?.serviceData === "object" && card.serviceData !== null ? card.serviceData : {}) as Record<string, unknown>;
  const own = card as Record<string, unknown> | null | undefined;
  return {
    brand: text(data.brand),
    last4: text(data.last4) ?? "",
    name: text(own?.name) ?? text(data.name) ?? "",
    expMonth: whole(own?.expMonth) ?? whole(data.expMonth),
    expYear: whole(own?.expYear) ?? whole(data.expYear),
    addressCity: text(data.addressCity),
    addressZip: text(data.addressZip),
  };
}

export function cardBrandKey(brand: string | null): CardBrandKey {
  return (brand && BRAND_KEYS[brand]) || "generic";
}

/** Two-digit month, "/" and the year: 3 and 2031 read "03/2031". */
export function cardExpiry(details: Pick<CardDetails, "expMonth" | "expYear">): string {
  if (details.expMonth === null || details.expYear === null) return "";
  return `${String(details.expMonth).padStart(2, "0")}/${details.expYear}`;
}

export const maskedCardNumber = (last4: string) => `•••• ${last4}`;
