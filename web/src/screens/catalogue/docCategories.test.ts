import { describe, expect, it } from "vitest";
import { CATEGORY_KEYS, docCategory, subCategoryName } from "./docCategories";

describe("subCategoryName", () => {
  it.each([
    ["CITY_GUIDE", "City Guide"],
    ["YOGA", "Yoga"],
    ["DIFFERENTIAL_EQUATIONS", "Differential Equations"],
    ["OTHER_SOCIAL_STUDIES", "Other"],
    ["OTHER_MATH", "Other"],
    ["NATURE", "Nature Trips"],
    ["ORGANIC", "Organic Chemistry"],
    ["INORGANIC", "Inorganic Chemistry"],
    ["ANALYTICAL", "Analytical Chemistry"],
    ["US_HISTORY", "US History"],
    ["MODERN_HISTORY", "Modern History"],
  ])("%s reads %s", (key, name) => {
    expect(subCategoryName(key)).toBe(name);
  });
});

describe("docCategory", () => {
  it("has 19 categories, each with a name, a description and its subcategories", () => {
    expect(CATEGORY_KEYS).toHaveLength(19);
    for (const key of CATEGORY_KEYS) {
      const category = docCategory(key)!;
      expect(category.name).not.toBe("");
      expect(category.description).toMatch(/\.$/);
      expect(category.subCategories.at(-1)?.name).toBe("Other");
    }
  });

  it.each(["UNKNOWN", "toString", "constructor", "", undefined])("knows no category %j", (key) => {
    expect(docCategory(key)).toBeUndefined();
  });
});
