"use client";

import { createContext, useContext, type ComponentType, type ReactNode } from "react";
import type { ComponentMap } from "@/documents/mdx/renderTree";

// The document view draws with components it does not know: the Markdown family's elements and the blocks of the
// other families. The program registers them once, above every document view; the runtime reaches them only here.

/** What the families give the document view. */
export interface RendererRegistry {
  /** The Markdown elements: the only plain elements a document can put on the page. */
  elements: ComponentMap;
  /** The blocks a document names by tag, nested by family (`Input.Text`). */
  blocks: ComponentMap;
  /** A run of document text: the failure text and the paragraphs of a short text. */
  Text: ComponentType<{ testID?: string; flexShrink?: number; children?: ReactNode }>;
  /** The rendered content as the page shows it (each task item learns its place in the document). */
  prepareContent(content: ReactNode[]): ReactNode[];
}

/** What a component may declare about itself to the elements that lay it out. */
export interface ComponentTraits {
  /** The Markdown element it renders. */
  markdownType?: string;
  /** It flows inside text: always, or depending on its properties. */
  inline?: boolean | ((props: Record<string, unknown>) => boolean);
  displayName?: string;
}

/** What a block loaded on demand adds to its component. */
export interface LazyBlockTraits {
  /** Starts the block's load and returns it while it is pending; null once the block is ready. */
  pendingLoad(): Promise<unknown> | null;
}

export function lazyBlockTraits(component: unknown): LazyBlockTraits | null {
  const traits = component as Partial<LazyBlockTraits> | null;
  return typeof component === "function" && typeof traits?.pendingLoad === "function" ? (traits as LazyBlockTraits) : null;
}

const RendererRegistryContext = createContext<RendererRegistry | null>(null);

export const RendererRegistryProvider = RendererRegistryContext.Provider;

export function useRendererRegistry(): RendererRegistry {
  const registry = useContext(RendererRegistryContext);
  // A view outside the registry would draw a document of nothing but its bare text.
  if (!registry) throw new Error("A document view is drawn outside the renderer registry");
  return registry;
}
