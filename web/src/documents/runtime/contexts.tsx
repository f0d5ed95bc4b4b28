"use client";

import { createContext, useContext, type ReactNode } from "react";

const MdxPreviewContext = createContext(false);

/** Preview mode (editor preview, documentation): blocks are inert and progress is not saved. */
export function MdxPreviewProvider({ preview, children }: { preview: boolean; children: ReactNode }) {
  return <MdxPreviewContext.Provider value={preview}>{children}</MdxPreviewContext.Provider>;
}

export const useMdxPreview = () => useContext(MdxPreviewContext);

/** Style overrides of a document view, per Markdown element (`p`, `h1`…`h6`, `li`, `code`, `table`, …). */
export type MarkdownComponentStyle = Readonly<Record<string, Readonly<Record<string, unknown>>>>;

const MarkdownStyleContext = createContext<MarkdownComponentStyle>({});

export const MarkdownStyleProvider = MarkdownStyleContext.Provider;

export const useMarkdownComponentStyle = () => useContext(MarkdownStyleContext);

/** Whether the nearest block with conditions is visible. */
export const ConditionalVisibilityContext = createContext(true);

export interface ScrollControl {
  setScrollEnabled(enabled: boolean): void;
}

/** Lets dragging blocks lock the document's scrolling. */
export const ScrollControlContext = createContext<ScrollControl>({ setScrollEnabled: () => {} });

export const useScrollControl = () => useContext(ScrollControlContext);

export interface MdxDocumentRecord {
  id?: string | null;
  viewerInteractions?: { nodes?: readonly { id: string; componentId?: string | null; content?: unknown }[] | null } | null;
  interactions?: { nodes?: readonly { id: string; componentId?: string | null; content?: unknown }[] | null } | null;
}

const MdxDocumentContext = createContext<MdxDocumentRecord | null>(null);

export function MdxDocumentProvider({ doc, children }: { doc: MdxDocumentRecord | null; children: ReactNode }) {
  return <MdxDocumentContext.Provider value={doc}>{children}</MdxDocumentContext.Provider>;
}

/** The document a block belongs to, or null (previews of unsaved text). */
export const useMdxDocument = () => useContext(MdxDocumentContext);
