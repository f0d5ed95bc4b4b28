import type { Root } from "hast";
import type { ReactNode } from "react";
import { lazyBlockTraits } from "@/blocks/lazyBlock";
import { __ } from "@/i18n/localisation";
import { compileMdx, type MdxOptions } from "@/documents/mdx/compileMdx";
import { knownComponentPaths, renderDocumentTree, resolveComponent, type ComponentMap } from "@/documents/mdx/renderTree";

/** A compiled document: its content, and the loads of the blocks it uses that are still pending (started). */
export type CompiledDocument = { ok: true; content: ReactNode[]; pendingLoads: Promise<unknown>[] } | { ok: false; message: string };

export function failureText(error: unknown): string {
  const message = error instanceof Error ? error.message : typeof error === "string" ? error : "";
  return message ? __("Unable to preview MDX: %s", message) : __("The current MDX content could not be rendered.");
}

interface NamedNode {
  name?: unknown;
  children?: unknown;
}

/** Starts the load of every block the tree names that is loaded on demand; the loads still pending. */
export function startBlockLoads(tree: Root, components: ComponentMap): Promise<unknown>[] {
  const pending = new Set<Promise<unknown>>();
  const visit = (node: NamedNode) => {
    if (typeof node.name === "string") {
      const load = lazyBlockTraits(resolveComponent(components, node.name))?.pendingLoad();
      if (load) pending.add(load);
    }
    if (Array.isArray(node.children)) for (const child of node.children) visit(child as NamedNode);
  };
  visit(tree as NamedNode);
  return [...pending];
}

/** A document text as page content through the component map, or the one failure text. */
export function compileDocument(text: string, components: ComponentMap, options?: MdxOptions): CompiledDocument {
  try {
    const tree = compileMdx(text, knownComponentPaths(components), options);
    return { ok: true, content: renderDocumentTree(tree, components), pendingLoads: startBlockLoads(tree, components) };
  } catch (error) {
    return { ok: false, message: failureText(error) };
  }
}
