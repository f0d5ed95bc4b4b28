"use client";

import { getComponentDocumentationBySlug } from "@/documentation/componentDocumentation";
import { overviewPageText } from "@/documentation/pageText";
import type { ComponentMap } from "@/documents/mdx/renderTree";
import { ComponentExample } from "./ComponentExample";
import { ComponentIndex } from "./ComponentIndex";
import { DocumentationLayout } from "./DocumentationLayout";

// The two components the reference's pages add to the renderer.
const documentationComponents: ComponentMap = {
  ComponentExample: ComponentExample as ComponentMap[string],
  ComponentIndex: ComponentIndex as ComponentMap[string],
};

export function ComponentDocumentationOverviewScreen() {
  return <DocumentationLayout components={documentationComponents} text={overviewPageText} />;
}

export function ComponentDocumentationScreen({ slug }: { slug: string }) {
  const entry = getComponentDocumentationBySlug(slug);
  if (!entry) return null;
  return <DocumentationLayout activeSlug={entry.slug} components={documentationComponents} text={entry.mdx} />;
}
