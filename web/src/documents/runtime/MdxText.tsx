"use client";

import { useMemo, type ReactNode } from "react";
import { markdownComponents } from "@/blocks/markdown/elementMap";
import { MarkdownText } from "@/blocks/markdown/textStyle";
import type { MdxOptions } from "@/documents/mdx/compileMdx";
import type { ComponentMap } from "@/documents/mdx/renderTree";
import { compileDocument } from "./compileDocument";

function SimpleParagraph({ children }: { children?: ReactNode }) {
  return <MarkdownText flexShrink={1}>{children}</MarkdownText>;
}

const simpleTextComponents: ComponentMap = { ...markdownComponents, p: SimpleParagraph };

/** A short MDX text (prompts, options, explanations) with the Markdown elements only; block tags show as text. */
export function MdxText({ children, simpleText = false, mdxOptions }: { children: string; simpleText?: boolean; mdxOptions?: MdxOptions }) {
  const compiled = useMemo(
    () => compileDocument(children, simpleText ? simpleTextComponents : markdownComponents, mdxOptions),
    [children, simpleText, mdxOptions],
  );
  if (!compiled.ok) return <MarkdownText>{compiled.message}</MarkdownText>;
  return <>{compiled.content}</>;
}
