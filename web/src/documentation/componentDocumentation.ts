import type { LucideIcon } from "lucide-react";
import { componentCatalogNames } from "@/documents/componentCatalog";
import { getComponentDefinition } from "@/documents/model/componentDefinitions";
import { componentCategories } from "@/editor/picker/componentCategories";
import { PRODUCT } from "@/settings/product";
import { getComponentExamples, type ComponentExample } from "./componentExamples";
import { categoryTexts, DEFAULT_CATEGORY, describeProperty, fixedCategories, markdownSyntax, whenToUseSentences } from "./documentationTexts";
import { buildComponentPageText, type DocumentedProperty } from "./pageText";

// Plain Markdown constructs that are documented beside the catalogue's components.
const markdownConstructNames = ["Image", "Video", "Audio", "File", "Link", "Table", "Separator", "CodeBlock"] as const;

export const componentDocumentationNames: readonly string[] = [
  ...componentCatalogNames.filter((name) => !name.endsWith(".Item")),
  ...markdownConstructNames,
];

const lowerBeforeCapital = /([a-z0-9])([A-Z])/g;

export function componentNameToSlug(name: string): string {
  return name.replaceAll(".", "-").replace(lowerBeforeCapital, "$1-$2").toLowerCase();
}

export function humanizeComponentName(name: string): string {
  return name.replaceAll(".", " ").replace(lowerBeforeCapital, "$1 $2");
}

export function buildComponentDocumentationPath(slug?: string): string {
  return slug ? `/documentation/${slug}` : "/documentation";
}

function getComponentDocumentationSummary(title: string): string {
  return `Add and configure the ${title} component in a ${PRODUCT.name} document.`;
}

export interface ComponentDocumentationEntry {
  name: string;
  slug: string;
  title: string;
  summary: string;
  categoryKey: string;
  category: string;
  categoryDescription: string;
  categoryOrder: number;
  icon?: LucideIcon;
  whenToUse: string;
  childrenDescription?: string;
  props: readonly DocumentedProperty[];
  syntax?: string;
  examples: readonly ComponentExample[];
  /** The page text. */
  mdx: string;
}

export interface ComponentDocumentationCategory {
  key: string;
  title: string;
  description: string;
  entries: readonly ComponentDocumentationEntry[];
}

const pickerCategoryOf = (componentName: string) =>
  componentCategories.find((category) => category.subComponents.some((entry) => entry.componentName === componentName));

/** The picker category listing the name, else its family's, else the fixed one, else interactive. */
export function componentDocumentationCategoryKey(name: string): string {
  return pickerCategoryOf(name)?.key ?? pickerCategoryOf(name.split(".")[0])?.key ?? fixedCategories[name] ?? DEFAULT_CATEGORY;
}

function buildEntry(name: string): ComponentDocumentationEntry {
  const title = humanizeComponentName(name);
  const categoryKey = componentDocumentationCategoryKey(name);
  const categoryIndex = componentCategories.findIndex((category) => category.key === categoryKey);
  const definition = getComponentDefinition(name);
  const pickerEntry = componentCategories.flatMap((category) => category.subComponents).find((entry) => entry.componentName === name);
  const fields = {
    name,
    slug: componentNameToSlug(name),
    title,
    summary: getComponentDocumentationSummary(title),
    categoryKey,
    category: categoryTexts[categoryKey].title,
    categoryDescription: categoryTexts[categoryKey].description,
    categoryOrder: Math.max(0, categoryIndex),
    icon: pickerEntry?.icon ?? componentCategories[categoryIndex]?.icon,
    whenToUse: whenToUseSentences[name],
    childrenDescription: definition?.childrenDescription,
    props: (definition?.props ?? []).map((prop) => ({ name: prop.name, type: prop.type, description: describeProperty(prop.name) })),
    syntax: Object.hasOwn(markdownSyntax, name) ? markdownSyntax[name] : undefined,
    examples: getComponentExamples(name),
  };
  return { ...fields, mdx: buildComponentPageText(fields) };
}

// A fixed locale, so that the pre-rendered page and the web view sort alike.
const byCategoryThenTitle = (a: ComponentDocumentationEntry, b: ComponentDocumentationEntry) =>
  a.categoryOrder - b.categoryOrder || a.title.localeCompare(b.title, "en");

const entries: readonly ComponentDocumentationEntry[] = componentDocumentationNames.map(buildEntry).sort(byCategoryThenTitle);

export function getComponentDocumentation(): readonly ComponentDocumentationEntry[] {
  return entries;
}

export function getComponentDocumentationBySlug(slug: string): ComponentDocumentationEntry | undefined {
  return entries.find((entry) => entry.slug === slug);
}

/** The entries grouped by category, in the order the categories first appear. */
export function getComponentDocumentationCategories(list: readonly ComponentDocumentationEntry[] = entries): ComponentDocumentationCategory[] {
  const groups = new Map<string, ComponentDocumentationCategory & { entries: ComponentDocumentationEntry[] }>();
  for (const entry of list) {
    let group = groups.get(entry.categoryKey);
    if (!group) {
      group = { key: entry.categoryKey, title: entry.category, description: entry.categoryDescription, entries: [] };
      groups.set(entry.categoryKey, group);
    }
    group.entries.push(entry);
  }
  return [...groups.values()];
}

/** The entries whose title, name, category, summary or when-to-use sentence holds the query; all for a blank one. */
export function searchComponentDocumentation(query: string, list: readonly ComponentDocumentationEntry[] = entries): readonly ComponentDocumentationEntry[] {
  const needle = query.trim().toLocaleLowerCase("en");
  if (needle === "") return list;
  return list.filter((entry) =>
    [entry.title, entry.name, entry.category, entry.summary, entry.whenToUse].some((field) => field.toLocaleLowerCase("en").includes(needle)),
  );
}
