// Fixed price points creators sell at, by tier and currency, in each currency's ordinary units (not cents).

export const PRICE_CURRENCIES = Object.freeze([
  "USD", "EUR", "AUD", "BRL", "BGN", "CAD", "CLP", "CNY", "COP", "CZK", "DKK", "EGP", "HKD", "HUF", "INR",
  "IDR", "ILS", "JPY", "KZT", "KRW", "MYR", "MXN", "NZD", "NGN", "NOK", "PKR", "PEN", "PHP", "PLN", "QAR",
  "RON", "RUB", "SAR", "SGD", "ZAR", "SEK", "CHF", "TWD", "TZS", "THB", "TRY", "AED", "GBP", "VND",
] as const);

export type PriceCurrency = (typeof PRICE_CURRENCIES)[number];

const USD_PRICES = [
  0.99, 1.99, 2.99, 3.99, 4.99, 5.99, 6.99, 7.99, 8.99, 9.99, 12.99, 14.99, 17.99, 19.99, 24.99, 29.99, 34.99,
  39.99, 44.99, 49.99, 59.99, 69.99, 79.99, 89.99, 99.99,
] as const;

export type PriceTier = `tier_${number}`;

const TIER_NAMES = USD_PRICES.map((_, index) => `tier_${index + 1}` as PriceTier);

/** The sellable tiers; null stands for free. */
export const PRICE_TIERS: readonly (PriceTier | null)[] = Object.freeze([null, ...TIER_NAMES]);

// Local price points, not conversions. Each currency's point is its rate times the USD price, rounded to a
// multiple of its step and lowered by its ending (x.99, x.9, x9, x90 and so on; never below one step less the
// ending), then rounded to hundredths; the points the price list names in its own right are pinned in PINNED.
const LOCAL_POINTS: Record<Exclude<PriceCurrency, "USD">, readonly [rate: number, step: number, ending: number]> = {
  EUR: [1, 1, 0.01], AUD: [1.6, 1, 0.01], BRL: [5, 1, 0.1], BGN: [1.8, 1, 0.01], CAD: [1.4, 1, 0.01],
  CLP: [1000, 100, 10], CNY: [7, 1, 0], COP: [4000, 1000, 100], CZK: [25, 10, 1], DKK: [7, 5, 0],
  EGP: [50, 5, 0.01], HKD: [8, 1, 0], HUF: [380, 100, 10], INR: [100, 10, 1], IDR: [19000, 1000, 0],
  ILS: [3.7, 1, 0.1], JPY: [150, 100, 0], KZT: [500, 100, 10], KRW: [1400, 100, 0], MYR: [4.5, 1, 0.1],
  MXN: [20, 10, 1], NZD: [1.7, 1, 0.01], NGN: [1500, 100, 0], NOK: [11, 10, 1], PKR: [280, 100, 1],
  PEN: [3.8, 1, 0.1], PHP: [57, 10, 1], PLN: [4, 1, 0.01], QAR: [3.65, 1, 0.01], RON: [4.6, 1, 0.01],
  RUB: [90, 10, 1], SAR: [3.75, 1, 0.01], SGD: [1.35, 1, 0.02], ZAR: [18, 1, 0.01], SEK: [12, 10, 1],
  CHF: [1, 1, 0], TWD: [32, 10, 0], TZS: [2600, 100, 0], THB: [35, 10, 1], TRY: [35, 1, 0.01],
  AED: [3.67, 1, 0.01], GBP: [1, 1, 0.01], VND: [25000, 10000, 1000],
};

const PINNED: Partial<Record<PriceTier, Partial<Record<PriceCurrency, number>>>> = {
  tier_1: { EUR: 0.99, AUD: 1.99, BRL: 4.9, JPY: 100, INR: 99, IDR: 19000, VND: 29000, CHF: 1, SGD: 0.98 },
  tier_4: { DKK: 39 },
  tier_5: { EUR: 5.99, GBP: 4.99, BRL: 24.9, JPY: 700, CLP: 4990, KRW: 6600, VND: 129000, DKK: 39 },
  tier_8: { EUR: 8.99 },
  tier_9: { EUR: 7.99 },
  tier_25: { EUR: 99.99, GBP: 99.99, BRL: 499.9, JPY: 15000, CHF: 100, KRW: 149000, VND: 2499000, SEK: 1295 },
};

function localPoint(usd: number, [rate, step, ending]: readonly [number, number, number]): number {
  const rounded = Math.max(step, Math.round((usd * rate) / step) * step);
  return Math.round((rounded - ending) * 100) / 100;
}

function tierPrices(tier: PriceTier, usd: number): Readonly<Record<PriceCurrency, number>> {
  const prices = { USD: usd } as Record<PriceCurrency, number>;
  for (const [currency, point] of Object.entries(LOCAL_POINTS) as [Exclude<PriceCurrency, "USD">, readonly [number, number, number]][]) {
    prices[currency] = PINNED[tier]?.[currency] ?? localPoint(usd, point);
  }
  return Object.freeze(prices);
}

export const PRICE_MATRIX: Readonly<Record<PriceTier, Readonly<Record<PriceCurrency, number>>>> = Object.freeze(
  Object.fromEntries(TIER_NAMES.map((tier, index) => [tier, tierPrices(tier, USD_PRICES[index]!)])),
);

export interface PriceOption {
  value: PriceTier | null;
  amount: number;
}

export const PRICE_OPTIONS: readonly Readonly<PriceOption>[] = Object.freeze(
  PRICE_TIERS.map((value) => Object.freeze({ value, amount: value === null ? 0 : PRICE_MATRIX[value].USD })),
);

/** A tier's price in a currency: 0 for free (null), null when the tier or the currency is not in the table. */
export function getTierPrice(tier: string | null | undefined, currency: string = "USD"): number | null {
  if (tier === null || tier === undefined) return 0;
  if (!Object.hasOwn(PRICE_MATRIX, tier)) return null;
  const prices = PRICE_MATRIX[tier as PriceTier];
  return Object.hasOwn(prices, currency) ? prices[currency as PriceCurrency] : null;
}
