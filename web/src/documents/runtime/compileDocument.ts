import type { ReactNode } from "react";
import { __ } from "@/i18n/localisation";
import { compileMdx, type MdxOptions } from "@/documents/mdx/compileMdx";
import { knownComponentPaths, renderDocumentTree, type ComponentMap } from "@/documents/mdx/renderTree";

export type CompiledDocument = { ok: true; content: ReactNode[] } | { ok: false; message: string };

export function failureText(error: unknown): string {
  const message = error instanceof Error ? error.message : typeof error === "string" ? error : "";
  return message ? __("Unable to preview MDX: %s", message) : __("The current MDX content could not be rendered.");
}

/** A document text as page content through the component map, or the one failure text. */
export function compileDocument(text: string, components: ComponentMap, options?: MdxOptions): CompiledDocument {
  try {
    const tree = compileMdx(text, knownComponentPaths(components), options);
    return { ok: true, content: renderDocumentTree(tree, components) };
  } catch (error) {
    return { ok: false, message: failureText(error) };
  }
}
