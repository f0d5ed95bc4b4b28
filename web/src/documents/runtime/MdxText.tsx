"use client";

import { useMemo, type ReactNode } from "react";
import type { MdxOptions } from "@/documents/mdx/compileMdx";
import type { ComponentMap } from "@/documents/mdx/renderTree";
import { compileDocument } from "./compileDocument";
import { useRendererRegistry, type RendererRegistry } from "./rendererRegistry";

// One map per registry and kind: compiled trees are kept by the names their map knows.
const simpleTextMaps = new WeakMap<RendererRegistry, ComponentMap>();

/** The Markdown elements with paragraphs as plain runs of text. */
function simpleTextComponents(registry: RendererRegistry): ComponentMap {
  let map = simpleTextMaps.get(registry);
  if (!map) {
    const { Text } = registry;
    const SimpleParagraph = ({ children }: { children?: ReactNode }) => <Text flexShrink={1}>{children}</Text>;
    simpleTextMaps.set(registry, (map = { ...registry.elements, p: SimpleParagraph }));
  }
  return map;
}

/** A short MDX text (prompts, options, explanations) with the Markdown elements only; block tags show as text. */
export function MdxText({ children, simpleText = false, mdxOptions }: { children: string; simpleText?: boolean; mdxOptions?: MdxOptions }) {
  const registry = useRendererRegistry();
  const compiled = useMemo(
    () => compileDocument(children, simpleText ? simpleTextComponents(registry) : registry.elements, mdxOptions),
    [children, simpleText, mdxOptions, registry],
  );
  const { Text } = registry;
  if (!compiled.ok) return <Text>{compiled.message}</Text>;
  return <>{compiled.content}</>;
}
