"use client";

import { use, type ComponentType } from "react";
import type { DocumentComponent } from "@/documents/mdx/renderTree";
import type { LazyBlockTraits } from "@/documents/runtime/rendererRegistry";

// Heavy block families stay out of the start-up code: a document that uses one loads its module first. The
// document view starts every load its text needs before it renders anything (`pendingLoad`), so all of a
// document's blocks still render in one pass, in document order, as their fields and boundaries register.

/** One module loaded at most once at a time; a failed load is forgotten, so the next call tries again. */
export interface ModuleLoader<M> {
  /** The pending or finished load, started on the first call. */
  load(): Promise<M>;
  /** The module once it has loaded, else null. */
  loaded(): M | null;
}

export function createModuleLoader<M>(importModule: () => Promise<M>): ModuleLoader<M> {
  let module: M | null = null;
  let pending: Promise<M> | null = null;
  const load = () => {
    if (module) return Promise.resolve(module);
    pending ??= importModule().then(
      (value) => {
        module = value;
        return value;
      },
      (error: unknown) => {
        pending = null;
        throw error;
      },
    );
    return pending;
  };
  return { load, loaded: () => module };
}

/**
 * A block whose code is the export `name` of a module loaded on demand. Rendered before its module has loaded
 * (outside a document view, which waits for it), it suspends until the load ends.
 */
export function lazyBlock<M, K extends keyof M & string>(loader: ModuleLoader<M>, name: K, displayName: string): DocumentComponent & LazyBlockTraits {
  const pendingLoad = () => (loader.loaded() ? null : loader.load());
  function LazyBlock(props: Record<string, unknown>) {
    const module = loader.loaded() ?? use(loader.load());
    const Block = module[name] as ComponentType<Record<string, unknown>>;
    return <Block {...props} />;
  }
  return Object.assign(LazyBlock, { displayName, pendingLoad });
}
