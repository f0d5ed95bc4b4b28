// Interface texts are written in English and passed through `__`; the English text is the key into the
// per-language catalogues.
import { getLocales } from "@/desktop/substitutes/localization";
import english from "@/i18n/catalogues/en.json";
import { switchDateLocale } from "./dayjs";
import { DEFAULT_LOCALE, normaliseLocale, type LocaleCode } from "./locales";

type Catalogue = Readonly<Record<string, string>>;

const catalogueLoaders: Record<Exclude<LocaleCode, "en">, () => Promise<{ default: Catalogue }>> = {
  es: () => import("@/i18n/catalogues/es.json"),
  fr: () => import("@/i18n/catalogues/fr.json"),
  de: () => import("@/i18n/catalogues/de.json"),
  pt: () => import("@/i18n/catalogues/pt.json"),
  it: () => import("@/i18n/catalogues/it.json"),
  ja: () => import("@/i18n/catalogues/ja.json"),
  zh: () => import("@/i18n/catalogues/zh.json"),
};

const catalogues = new Map<LocaleCode, Catalogue>([["en", english]]);
const loadingCatalogues = new Map<LocaleCode, Promise<Catalogue>>();
let currentLocale: LocaleCode = DEFAULT_LOCALE;

/** Loads a language's catalogue once; it is kept for the page's life. */
function loadCatalogue(code: LocaleCode): Promise<Catalogue> {
  const loaded = catalogues.get(code);
  if (loaded) return Promise.resolve(loaded);
  let loading = loadingCatalogues.get(code);
  if (!loading) {
    loading = catalogueLoaders[code as Exclude<LocaleCode, "en">]().then((module) => {
      catalogues.set(code, module.default);
      return module.default;
    });
    loadingCatalogues.set(code, loading);
    loading.catch(() => loadingCatalogues.delete(code));
  }
  return loading;
}

type Placeable = string | number | boolean | null | undefined;

/** Puts the arguments in place of each "%s"; with an object among them, the pieces are returned for rendering. */
function interpolate(text: string, args: unknown[]): string | unknown[] {
  if (args.length === 0) return text;
  const pieces = text.split("%s");
  if (pieces.length === 1) return text;
  const parts: unknown[] = [];
  pieces.forEach((piece, index) => {
    parts.push(piece);
    if (index < pieces.length - 1) parts.push(args[index] ?? "");
  });
  if (args.some((arg) => typeof arg === "object" && arg !== null)) return parts;
  return parts.map((part) => String(part)).join("");
}

export function translate(language: unknown, key: string, ...args: Placeable[]): string;
export function translate(language: unknown, key: string, ...args: unknown[]): string | unknown[];
export function translate(language: unknown, key: string, ...args: unknown[]): string | unknown[] {
  const code = normaliseLocale(language);
  const catalogue = catalogues.get(code);
  // A catalogue that is still loading shows English until it is there.
  if (!catalogue) loadCatalogue(code).catch(() => {});
  const entry = catalogue?.[key];
  return interpolate(entry ? entry : key, args);
}

export function __(key: string, ...args: Placeable[]): string;
export function __(key: string, ...args: unknown[]): string | unknown[];
export function __(key: string, ...args: unknown[]): string | unknown[] {
  return translate(currentLocale, key, ...args);
}

export function __n(singular: string, plural: string, count: number, ...args: Placeable[]): string;
export function __n(singular: string, plural: string, count: number, ...args: unknown[]): string | unknown[];
export function __n(singular: string, plural: string, count: number, ...args: unknown[]): string | unknown[] {
  return __(count === 1 ? singular : plural, count, ...args);
}

/** The language the platform prefers, else the web view's, else the environment's, else English. */
export function detectLocale(): LocaleCode {
  const preferred = getLocales()[0]?.languageCode;
  if (preferred) return normaliseLocale(preferred);
  const browser = typeof navigator === "undefined" ? undefined : navigator.language;
  if (browser) return normaliseLocale(browser.split("-")[0]);
  const lang = typeof process === "undefined" ? undefined : process.env.LANG;
  if (lang) return normaliseLocale(lang.split(".")[0].split(/[_-]/)[0]);
  return DEFAULT_LOCALE;
}

/** Sets the current language (detected when none is given), loads its catalogue and date locale. */
export async function init(language?: string): Promise<LocaleCode> {
  const code = normaliseLocale(language ?? detectLocale());
  currentLocale = code;
  await loadCatalogue(code);
  try {
    await switchDateLocale(code);
  } catch {
    // The date library keeps its previous locale.
  }
  return code;
}

export function getCurrentLocale(): LocaleCode {
  return currentLocale;
}

/** The default country of phone inputs. */
export function getCurrentCountry(): string {
  const locale = getLocales()[0];
  if (locale?.regionCode) return locale.regionCode;
  const region = locale?.languageTag?.split("-")[1];
  return region ? region.toUpperCase() : "US";
}

const iso6392: Record<string, string> = {
  en: "eng",
  de: "deu",
  fi: "fin",
  fr: "fra",
  hr: "hrv",
  it: "ita",
  ja: "jpn",
  nl: "nld",
  pt: "por",
  ru: "rus",
  es: "spa",
};

export function toISO6392(code: string): string {
  return iso6392[code] ?? "eng";
}

/** Calendar names in the current language, translated at each read. */
export const calendar = {
  get monthNames() {
    return [
      __("January"),
      __("February"),
      __("March"),
      __("April"),
      __("May"),
      __("June"),
      __("July"),
      __("August"),
      __("September"),
      __("October"),
      __("November"),
      __("December"),
    ];
  },
  get monthNamesShort() {
    return [
      __("Jan"),
      __("Feb"),
      __("Mar"),
      __("Apr"),
      __("May"),
      __("Jun"),
      __("Jul"),
      __("Aug"),
      __("Sep"),
      __("Oct"),
      __("Nov"),
      __("Dec"),
    ];
  },
  get dayNames() {
    return [__("Sunday"), __("Monday"), __("Tuesday"), __("Wednesday"), __("Thursday"), __("Friday"), __("Saturday")];
  },
  get dayNamesPlural() {
    return [__("Sundays"), __("Mondays"), __("Tuesdays"), __("Wednesdays"), __("Thursdays"), __("Fridays"), __("Saturdays")];
  },
  get dayNamesShort() {
    return [__("Sun"), __("Mon"), __("Tue"), __("Wed"), __("Thu"), __("Fri"), __("Sat")];
  },
  get today() {
    return __("Today");
  },
};
