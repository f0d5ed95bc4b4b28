import type { Root } from "hast";
import type { ReactNode } from "react";
import { __ } from "@/i18n/localisation";
import { compileMdx, type MdxOptions } from "@/documents/mdx/compileMdx";
import { knownComponentPaths, renderDocumentTree, resolveComponent, type ComponentMap } from "@/documents/mdx/renderTree";
import { lazyBlockTraits } from "./rendererRegistry";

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
function startBlockLoads(tree: Root, components: ComponentMap): Promise<unknown>[] {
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

// A document's record changes while it is open (a stored answer, saved progress) and its view builds the
// component map again; the text and the components it may name stay the same, so their tree is not compiled
// again. The trees of the last few texts are kept (a reader and the pages they move between).
const KEPT_TREES = 4;
const compiledTrees = new Map<string, Root>();
const pathKeys = new WeakMap<ReadonlySet<string>, string>();

function treeKey(text: string, paths: ReadonlySet<string>): string {
  let key = pathKeys.get(paths);
  if (key === undefined) pathKeys.set(paths, (key = [...paths].sort().join("\n")));
  return `${key}\u0000${text}`;
}

/** The compiled tree of a text, kept for the default compile options (other plugins may read more than the text). */
function compiledTree(text: string, paths: ReadonlySet<string>, options?: MdxOptions): Root {
  if (options) return compileMdx(text, paths, options);
  const key = treeKey(text, paths);
  let tree = compiledTrees.get(key);
  if (tree) {
    compiledTrees.delete(key);
  } else {
    tree = compileMdx(text, paths);
    if (compiledTrees.size >= KEPT_TREES) compiledTrees.delete(compiledTrees.keys().next().value!);
  }
  compiledTrees.set(key, tree);
  return tree;
}

/** A document text as page content through the component map, or the one failure text. */
export function compileDocument(text: string, components: ComponentMap, options?: MdxOptions): CompiledDocument {
  try {
    const tree = compiledTree(text, knownComponentPaths(components), options);
    return { ok: true, content: renderDocumentTree(tree, components), pendingLoads: startBlockLoads(tree, components) };
  } catch (error) {
    return { ok: false, message: failureText(error) };
  }
}
