// The one filter state of the public-document lists: read from the route, changed by merging, written back to it.
import { LOCALE_ENUM_VALUES } from "@/i18n/locales";
import type { LocalSearchParams } from "@/routing/params";
import { DOC_CATEGORIES, isCategoryKey } from "@/screens/catalogue/docCategories";

/** The document languages of the language menu: only those the service's `Locale` takes. */
export const DOC_LANGUAGES = [
  { value: "en", label: "English" },
  { value: "pt", label: "Portuguese" },
  { value: "es", label: "Spanish" },
  { value: "fr", label: "French" },
  { value: "de", label: "German" },
  { value: "it", label: "Italian" },
  { value: "ja", label: "Japanese" },
  { value: "zh", label: "Chinese" },
] as const;

const SERVICE_LOCALES = new Set<string>(LOCALE_ENUM_VALUES);

// The desktop build reports English as the device's language.
const DEVICE_LANGUAGE = "EN";

export interface DocFilters {
  search?: string;
  category?: string[];
  subCategory?: string[];
  /** Upper-case codes the service accepts. */
  language?: string[];
}

export interface DocListFilters extends Omit<DocFilters, "language"> {
  language: string[];
  source: "WEB";
}

/** A change of the filters; null clears them all. */
export type FilterChange = { [Key in keyof DocFilters]?: DocFilters[Key] | null } | null;

const FILTER_KEYS = ["search", "category", "subCategory", "language"] as const;

/** A route value as a list: arrays as they are, text split at commas; empty lists are no filter. */
function listOf(value: string | string[] | undefined): string[] | undefined {
  const items = (Array.isArray(value) ? value : (value ?? "").split(",")).map((item) => item.trim()).filter(Boolean);
  return items.length > 0 ? items : undefined;
}

const languagesOf = (value: string | string[] | undefined) => {
  const codes = listOf(value)?.map((code) => code.toUpperCase()).filter((code) => SERVICE_LOCALES.has(code));
  return codes?.length ? codes : undefined;
};

const withoutEmpty = (filters: DocFilters): DocFilters => {
  const kept: DocFilters = {};
  if (filters.search) kept.search = filters.search;
  if (filters.category?.length) kept.category = filters.category;
  if (filters.subCategory?.length) kept.subCategory = filters.subCategory;
  if (filters.language?.length) kept.language = filters.language;
  return kept;
};

/** The filters a route carries; languages the service does not know are dropped. */
export function readDocFilters(params: Partial<LocalSearchParams>): DocFilters {
  const search = typeof params.search === "string" && params.search.trim() ? params.search : undefined;
  return withoutEmpty({ search, category: listOf(params.category), subCategory: listOf(params.subCategory), language: languagesOf(params.language) });
}

/** The variables of the public-document query: the filters, the web source and the device language by default. */
export function docListVariables(filters: DocFilters): DocListFilters {
  return { ...filters, language: filters.language ?? [DEVICE_LANGUAGE], source: "WEB" };
}

/** The filters after a change: each filter it names is replaced, the others stay; null clears them all. */
export function mergeFilterChange(current: DocFilters, change: FilterChange): DocFilters {
  if (change === null) return {};
  const merged: DocFilters = { ...current };
  for (const key of FILTER_KEYS) {
    if (!(key in change)) continue;
    const value = change[key];
    if (value === null || value === undefined) delete merged[key];
    else (merged as Record<string, unknown>)[key] = value;
  }
  return withoutEmpty(merged);
}

/** The route parameters that hold the filters, lists joined with commas; absent filters remove theirs. */
export function filterRouteParams(filters: DocFilters): Record<(typeof FILTER_KEYS)[number], string | undefined> {
  return {
    search: filters.search,
    category: filters.category?.join(","),
    subCategory: filters.subCategory?.join(","),
    language: filters.language?.map((code) => code.toLowerCase()).join(","),
  };
}

/** Choosing a category appends it; unchoosing removes it together with its subcategories. */
export function toggleCategory(filters: DocFilters, key: string): FilterChange {
  const chosen = filters.category ?? [];
  if (!chosen.includes(key)) return { category: [...chosen, key] };
  const own = isCategoryKey(key) ? new Set<string>(DOC_CATEGORIES[key]) : new Set<string>();
  return { category: chosen.filter((item) => item !== key), subCategory: (filters.subCategory ?? []).filter((item) => !own.has(item)) };
}

const toggled = (list: string[] | undefined, item: string) => (list?.includes(item) ? list.filter((entry) => entry !== item) : [...(list ?? []), item]);

export const toggleSubCategory = (filters: DocFilters, key: string): FilterChange => ({ subCategory: toggled(filters.subCategory, key) });

export const toggleLanguage = (filters: DocFilters, code: string): FilterChange => ({ language: toggled(filters.language, code.toUpperCase()) });

/** The list's heading for the filters in force. */
export function exploreHeading(filters: DocFilters): "search" | "categories" | "community" {
  if (filters.search) return "search";
  return filters.category ? "categories" : "community";
}
