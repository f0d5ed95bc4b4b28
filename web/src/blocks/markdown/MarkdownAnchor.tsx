"use client";

import { useState, type ReactNode } from "react";
import { Link } from "@/routing/Link";
import { guardDocumentUrl } from "@/blocks/safeUrl";
import { declareMarkdownType } from "./blockContent";
import { MarkdownText } from "./textStyle";

/**
 * A document link. Only addresses the guard allows are followed; links to this page's headings scroll in place,
 * others go through the page router, which hands outside addresses to the user's default program.
 */
export function MarkdownAnchor({ href, id, title, children }: { href?: string; id?: string; title?: string; children?: ReactNode }) {
  const [hovered, setHovered] = useState(false);
  const target = guardDocumentUrl(href, "link");
  const text = (
    <MarkdownText color="$blue11" cursor="pointer" textDecorationLine={hovered ? "underline" : "none"}>
      {children}
    </MarkdownText>
  );
  const hover = { onMouseEnter: () => setHovered(true), onMouseLeave: () => setHovered(false) };
  if (target === null) return <MarkdownText id={id}>{children}</MarkdownText>;
  if (target.startsWith("#")) {
    return (
      <a href={target} id={id} title={title} rel="nofollow" {...hover}>
        {text}
      </a>
    );
  }
  return (
    <Link href={target} id={id} title={title} rel="nofollow" {...hover}>
      {text}
    </Link>
  );
}
declareMarkdownType(MarkdownAnchor, "a", "MarkdownAnchor");
