import { componentCatalogNames } from "@/documents/componentCatalog";
import { PRODUCT } from "@/settings/product";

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

export function getComponentDocumentationSummary(title: string): string {
  return `Add and configure the ${title} component in a ${PRODUCT.name} document.`;
}

// The entry fields derived from the name; category, properties and examples join them with the registry.
export interface ComponentDocumentationEntry {
  name: string;
  slug: string;
  title: string;
  summary: string;
}

const entries: readonly ComponentDocumentationEntry[] = componentDocumentationNames.map((name) => {
  const title = humanizeComponentName(name);
  return { name, slug: componentNameToSlug(name), title, summary: getComponentDocumentationSummary(title) };
});

export function getComponentDocumentation(): readonly ComponentDocumentationEntry[] {
  return entries;
}

export function getComponentDocumentationBySlug(slug: string): ComponentDocumentationEntry | undefined {
  return entries.find((entry) => entry.slug === slug);
}
