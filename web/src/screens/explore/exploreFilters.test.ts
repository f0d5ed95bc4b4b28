import { describe, expect, it } from "vitest";
import {
  docListVariables,
  filterRouteParams,
  mergeFilterChange,
  readDocFilters,
  toggleCategory,
  toggleLanguage,
  toggleSubCategory,
  type DocFilters,
  type FilterChange,
} from "./exploreFilters";

describe("readDocFilters", () => {
  it.each([
    ["lists joined with commas", { category: "MATH,LANGUAGE", subCategory: "ALGEBRA" }, { category: ["MATH", "LANGUAGE"], subCategory: ["ALGEBRA"] }],
    ["lists as arrays", { category: ["MATH", "ART"] }, { category: ["MATH", "ART"] }],
    ["empty entries dropped", { category: ",MATH, ,", language: "" }, { category: ["MATH"] }],
    ["a blank search is none", { search: "   " }, {}],
    ["languages in upper case", { language: "pt,es" }, { language: ["PT", "ES"] }],
    ["languages the service does not take dropped", { language: "pt-br,xx,fr" }, { language: ["FR"] }],
    ["only unknown languages leave no filter", { language: "pt-br,nb" }, {}],
  ])("%s", (_, params, filters) => {
    expect(readDocFilters(params)).toEqual(filters);
  });

  it("asks in the device language without a chosen one", () => {
    expect(docListVariables({})).toEqual({ language: ["EN"], source: "WEB" });
    expect(docListVariables({ language: ["FR"], search: "bread" })).toEqual({ language: ["FR"], search: "bread", source: "WEB" });
  });
});

describe("mergeFilterChange", () => {
  const current: DocFilters = { search: "bread", category: ["RECIPE"], subCategory: ["BREAKFAST"], language: ["FR"] };
  it.each<[string, FilterChange, DocFilters]>([
    ["null clears everything", null, {}],
    ["a search keeps categories and language", { search: "toast" }, { ...current, search: "toast" }],
    ["an empty search removes only the search", { search: "" }, { category: ["RECIPE"], subCategory: ["BREAKFAST"], language: ["FR"] }],
    ["a category keeps search and language", { category: ["RECIPE", "MATH"] }, { ...current, category: ["RECIPE", "MATH"] }],
    ["a language keeps search and categories", { language: ["FR", "DE"] }, { ...current, language: ["FR", "DE"] }],
    ["an emptied language list removes the filter", { language: [] }, { search: "bread", category: ["RECIPE"], subCategory: ["BREAKFAST"] }],
  ])("%s", (_, change, merged) => {
    expect(mergeFilterChange(current, change)).toEqual(merged);
  });

  it("writes lists back joined with commas and removes absent filters", () => {
    expect(filterRouteParams({ category: ["MATH", "LANGUAGE"], language: ["PT", "ES"] })).toEqual({ search: undefined, category: "MATH,LANGUAGE", subCategory: undefined, language: "pt,es" });
    expect(readDocFilters(filterRouteParams(current) as Record<string, string>)).toEqual(current);
  });
});

describe("toggles", () => {
  const apply = (filters: DocFilters, change: FilterChange) => mergeFilterChange(filters, change);
  it("choosing MATH then ALGEBRA, then unchoosing MATH, leaves neither", () => {
    let filters: DocFilters = {};
    filters = apply(filters, toggleCategory(filters, "MATH"));
    filters = apply(filters, toggleSubCategory(filters, "ALGEBRA"));
    expect(filters).toEqual({ category: ["MATH"], subCategory: ["ALGEBRA"] });
    filters = apply(filters, toggleCategory(filters, "MATH"));
    expect(filters).toEqual({});
  });

  it("unchoosing a category keeps the subcategories of the others", () => {
    const filters: DocFilters = { category: ["MATH", "RECIPE"], subCategory: ["ALGEBRA", "DESSERT"], search: "cake" };
    expect(apply(filters, toggleCategory(filters, "MATH"))).toEqual({ category: ["RECIPE"], subCategory: ["DESSERT"], search: "cake" });
  });

  it("a language toggles its upper-case code", () => {
    let filters: DocFilters = { language: ["FR"] };
    filters = apply(filters, toggleLanguage(filters, "de"));
    expect(filters.language).toEqual(["FR", "DE"]);
    filters = apply(filters, toggleLanguage(filters, "fr"));
    filters = apply(filters, toggleLanguage(filters, "de"));
    expect(filters).toEqual({});
  });
});
