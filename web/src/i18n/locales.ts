// The interface languages, in the order language lists show them. Documents use the same list.
export const LOCALES = Object.freeze([
  Object.freeze({ code: "en", label: "English" }),
  Object.freeze({ code: "es", label: "Español" }),
  Object.freeze({ code: "fr", label: "Français" }),
  Object.freeze({ code: "de", label: "Deutsch" }),
  Object.freeze({ code: "pt", label: "Português" }),
  Object.freeze({ code: "it", label: "Italiano" }),
  Object.freeze({ code: "ja", label: "日本語" }),
  Object.freeze({ code: "zh", label: "中文" }),
] as const);

export type LocaleCode = (typeof LOCALES)[number]["code"];

export const LOCALE_CODES: readonly LocaleCode[] = Object.freeze(LOCALES.map((locale) => locale.code));

/** The service's `Locale` values. */
export const LOCALE_ENUM_VALUES: readonly Uppercase<LocaleCode>[] = Object.freeze(
  LOCALE_CODES.map((code) => code.toUpperCase() as Uppercase<LocaleCode>),
);

export const DEFAULT_LOCALE: LocaleCode = LOCALE_CODES[0];

export const WEB_LOCALE_CODES: readonly LocaleCode[] = Object.freeze([
  DEFAULT_LOCALE,
  ...LOCALE_CODES.filter((code) => code !== DEFAULT_LOCALE),
]);

/** Any value to one of the eight codes: lower-cased, cut to two letters, else the default. */
export function normaliseLocale(value: unknown): LocaleCode {
  if (typeof value !== "string") return DEFAULT_LOCALE;
  const code = value.toLowerCase().slice(0, 2);
  return (LOCALE_CODES as readonly string[]).includes(code) ? (code as LocaleCode) : DEFAULT_LOCALE;
}
