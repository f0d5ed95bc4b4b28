import type { LocalSearchParams } from "@/routing/params";

export interface ExploreFilters {
  search?: string;
  category?: string[];
  subCategory?: string[];
  language: string[];
  source: "WEB";
}

// The desktop build reports English as the device's language.
const DEVICE_LANGUAGE = "EN";

const listOf = (value: string | string[] | undefined): string[] | undefined => {
  const items = (Array.isArray(value) ? value : (value ?? "").split(",")).map((item) => item.trim()).filter(Boolean);
  return items.length > 0 ? items : undefined;
};

/** The public-document filters a route carries; lists may come joined with commas. */
export function exploreFilters(params: Partial<LocalSearchParams>): ExploreFilters {
  const search = typeof params.search === "string" && params.search.trim() ? params.search : undefined;
  return {
    search,
    category: listOf(params.category),
    subCategory: listOf(params.subCategory),
    language: listOf(params.language)?.map((code) => code.toUpperCase()) ?? [DEVICE_LANGUAGE],
    source: "WEB",
  };
}

/** The list's heading for the filters in force. */
export function exploreHeading(filters: ExploreFilters): "search" | "categories" | "community" {
  if (filters.search) return "search";
  return filters.category ? "categories" : "community";
}
