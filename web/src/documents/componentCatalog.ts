import { componentDefinitions } from "@/documents/model/componentDefinitions";

// The catalogue's names in table order, for pages that list the components; the registry is their one source.
export const componentCatalogNames: readonly string[] = componentDefinitions.map((definition) => definition.name);
