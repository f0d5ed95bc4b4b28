// Numbers as documents write them: plain numbers, or texts such as "1,200" or " -3.5e2 ".

const DECIMAL = /^[+-]?(\d+(\.\d+)?|\.\d+)(e[+-]?\d+)?$/i;

/** A finite number, or a text that is one once trimmed and without thousands separators; else null. */
export function toNumber(value: unknown): number | null {
  if (typeof value === "number") return Number.isFinite(value) ? value : null;
  if (typeof value !== "string") return null;
  const text = value.trim().replace(/,/g, "");
  return DECIMAL.test(text) ? Number(text) : null;
}

/** A submitted field as an amount: numbers as they are, texts without commas read up to the first non-number. */
export function readLeadingNumber(value: unknown): number | null {
  if (typeof value === "number") return value;
  if (typeof value !== "string") return null;
  const number = Number.parseFloat(value.replace(/,/g, ""));
  return Number.isNaN(number) ? null : number;
}
