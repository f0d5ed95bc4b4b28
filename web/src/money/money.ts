// The one place that turns amounts into text and converts between a currency's ordinary units and the minor
// units (cents) the payment provider counts in.
import getSymbolFromCurrency from "currency-symbol-map";

// Currencies without a minor unit at the payment provider: 1000 yen is 1000, not 10.
const ZERO_DECIMAL_CURRENCIES: ReadonlySet<string> = new Set([
  "BIF", "CLP", "DJF", "GNF", "JPY", "KMF", "KRW", "MGA", "PYG", "RWF", "UGX", "VND", "VUV", "XAF", "XOF", "XPF",
]);

/** How many minor units make one ordinary unit of the currency (1 for zero-decimal currencies, else 100). */
function minorUnitsPerUnit(currency: string): number {
  return ZERO_DECIMAL_CURRENCIES.has(currency.toUpperCase()) ? 1 : 100;
}

/** An amount in minor units (as the provider reports balances and charges) in ordinary units. */
export function fromMinorUnits(minor: number, currency: string): number {
  return minor / minorUnitsPerUnit(currency);
}

/** An amount in ordinary units in whole minor units, as the provider expects it. */
export function toMinorUnits(amount: number, currency: string): number {
  return Math.round(amount * minorUnitsPerUnit(currency));
}

/** The currency's sign from the standard symbol table; the code and a space when the table has none. */
function currencySymbol(currency: string): string {
  return getSymbolFromCurrency(currency) ?? `${currency.toUpperCase()} `;
}

/** An amount in ordinary units: two decimals when it has a fractional part, as it is when whole, after the
 * currency's symbol when a currency is given. */
export function formatAmount(amount: number, currency?: string | null): string {
  const digits = Number.isInteger(amount) ? String(amount) : amount.toFixed(2);
  return currency ? `${currencySymbol(currency)}${digits}` : digits;
}

/** An amount in minor units, written as `formatAmount` writes ordinary units. */
export function formatMinorUnits(minor: number, currency: string): string {
  return formatAmount(fromMinorUnits(minor, currency), currency);
}
