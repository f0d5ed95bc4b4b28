"use client";

import type { ReactNode } from "react";
import { Link } from "@/routing/Link";
import { guardDocumentUrl } from "@/documents/model/safeUrl";
import { declareMarkdownType } from "./blockContent";
import { ClassedText, MarkdownText } from "./textStyle";

/**
 * A document link. Only addresses the guard allows are followed; links to this page's headings scroll in place,
 * others go through the page router, which hands outside addresses to the user's default program.
 */
export function MarkdownAnchor({ href, id, title, children }: { href?: string; id?: string; title?: string; children?: ReactNode }) {
  const target = guardDocumentUrl(href, "link");
  if (target === null) return <MarkdownText id={id}>{children}</MarkdownText>;
  // Underlined while the pointer is over the link, by the renderer's style sheet.
  const text = <ClassedText className="markdown-link">{children}</ClassedText>;
  if (target.startsWith("#")) {
    return (
      <a href={target} id={id} title={title} rel="nofollow">
        {text}
      </a>
    );
  }
  return (
    <Link href={target} id={id} title={title} rel="nofollow">
      {text}
    </Link>
  );
}
declareMarkdownType(MarkdownAnchor, "a", "MarkdownAnchor");
