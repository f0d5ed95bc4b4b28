import { describe, expect, it } from "vitest";
import { collectionSubjects, SAMPLE_COLLECTIONS, SAMPLE_CREATORS, SAMPLE_TEMPLATES } from "./sampleCatalogue";
import { resolveTemplateCategory } from "./templateCategory";

describe("the sample catalogue", () => {
  it("holds 10 creators, 24 collections and 79 templates, 12 of them lessons", () => {
    expect(SAMPLE_CREATORS).toHaveLength(10);
    expect(SAMPLE_COLLECTIONS).toHaveLength(24);
    expect(SAMPLE_COLLECTIONS.filter((collection) => !collection.category).map((collection) => collection.slug)).toEqual(["lesson-plans", "guides", "assessments", "calculators", "paid-resources"]);
    expect(SAMPLE_TEMPLATES).toHaveLength(79);
    expect(SAMPLE_TEMPLATES.filter((template) => template.kind === "lesson")).toHaveLength(12);
  });

  it("names only its own creators and collections, and each slug once", () => {
    const creators = new Set(SAMPLE_CREATORS.map((creator) => creator.username));
    const collections = new Set(SAMPLE_COLLECTIONS.map((collection) => collection.slug));
    for (const template of SAMPLE_TEMPLATES) {
      expect(creators.has(template.ownerUsername), template.slug).toBe(true);
      for (const slug of template.collections) expect(collections.has(slug), `${template.slug} in ${slug}`).toBe(true);
    }
    expect(new Set(SAMPLE_TEMPLATES.map((template) => template.slug)).size).toBe(79);
  });
});

describe("resolveTemplateCategory", () => {
  const base = { template: true, source: "WEB", language: ["EN"] };
  it.each([
    ["a category key", { category: "RECIPE" }, { title: "Recipes templates", variables: { ...base, category: ["RECIPE"] } }],
    ["a subcategory of it", { category: "DIY", subCategory: "CRAFT" }, { title: "Craft templates", variables: { ...base, category: ["DIY"], subCategory: ["CRAFT"] } }],
    ["a subcategory of another category", { category: "DIY", subCategory: "ALGEBRA" }, { title: "DIY Projects templates", variables: { ...base, category: ["DIY"] } }],
    ["a category's collection", { category: "recipe" }, { title: "Recipes", variables: { ...base, collection: "recipe" } }],
    ["a general collection", { category: "guides" }, { title: "Guides", variables: { ...base, collection: "guides" } }],
    ["a collection's subject", { category: "guides", subject: "RECIPE" }, { title: "Guides", variables: { ...base, collection: "guides", category: ["RECIPE"] } }],
    ["a subject the collection lacks", { category: "guides", subject: "MUSIC" }, { title: "Guides", variables: { ...base, collection: "guides" } }],
    ["a search", { category: "MATH", search: " fractions " }, { title: "Math templates", variables: { ...base, category: ["MATH"], search: "fractions" } }],
    ["an unknown key", { category: "NOPE" }, { title: "Templates", variables: null }],
    ["the export's placeholder segment", { category: "desktop-route" }, { title: "Templates", variables: null }],
  ])("%s", (_, params, expected) => {
    const view = resolveTemplateCategory(params);
    expect(view.title).toBe(expected.title);
    expect(view.variables).toEqual(expected.variables);
  });

  it("describes a collection, else its category, else with the fallback", () => {
    expect(resolveTemplateCategory({ category: "guides" }).description).toBe("Step-by-step guides people come back to.");
    expect(resolveTemplateCategory({ category: "LAW" }).description).toMatch(/^Browse legal document templates/);
    expect(resolveTemplateCategory({ category: "NOPE" }).description).toBe("Browse reusable templates for this category.");
  });

  it("offers subjects only where a collection's templates span several categories", () => {
    expect(collectionSubjects("math")).toEqual(["MATH", "PHYSICS", "FINANCE", "SOCIAL_STUDIES"]);
    expect(resolveTemplateCategory({ category: "law" }).subjects).toEqual(["LAW"]);
    expect(resolveTemplateCategory({ category: "LAW" }).subjects).toEqual([]);
  });
});
