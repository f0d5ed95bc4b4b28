"use client";

import { useState, type ReactNode } from "react";
import { H1, H2, H3, H4, H5, H6 } from "tamagui";
import { setStringAsync } from "@/desktop/substitutes/clipboard";
import { __ } from "@/i18n/localisation";
import { declareMarkdownType } from "./blockContent";
import { useCopiedState } from "./copyState";
import { pressOnEnterOrSpace } from "@/ui/keyboardPress";
import { DEFAULT_MARKDOWN_HEADING_STYLES, isDefaultStyle, plainElementStyle, useMarkdownElementStyle, type HeadingLevel } from "./markdownStyles";
import { plainText } from "./plainText";

const headingComponents = { h1: H1, h2: H2, h3: H3, h4: H4, h5: H5, h6: H6 } as const;

/** The current page's address with the heading as its fragment. */
function headingLinkAddress(id: string, location: Pick<Location, "origin" | "pathname" | "search"> = window.location): string {
  return `${location.origin}${location.pathname}${location.search}#${id}`;
}

function HeadingAnchor({ id, label, visible, onCopied, copied }: { id: string; label: string; visible: boolean; copied: boolean; onCopied: () => void }) {
  // The mark says "copied" only once the clipboard took the link; a refused copy leaves "#", which is the truth.
  const copy = () =>
    void setStringAsync(headingLinkAddress(id))
      .then((written) => {
        if (written) onCopied();
      })
      .catch(() => {});
  return (
    <span
      data-testid={`markdown-heading-anchor-${id}`}
      role="button"
      aria-label={copied ? __("Link copied") : label ? __("Copy link to heading %s", label) : __("Copy link to heading")}
      className={visible ? "is_Text markdown-heading-anchor markdown-heading-anchor-shown" : "is_Text markdown-heading-anchor"}
      onClick={(event) => {
        event.stopPropagation();
        copy();
      }}
      tabIndex={0}
      onKeyDown={pressOnEnterOrSpace(copy)}
    >
      {copied ? " ✓" : " #"}
    </span>
  );
}

function heading(level: HeadingLevel) {
  const KitHeading = headingComponents[level];
  function MarkdownHeading({ id, children }: { id?: string; children?: ReactNode }) {
    const override = useMarkdownElementStyle(level);
    const [hovered, setHovered] = useState(false);
    const [pressed, setPressed] = useState(false);
    const [copied, markCopied] = useCopiedState(() => setPressed(false));
    const content = (
      <>
        {children}
        {id ? (
          <HeadingAnchor id={id} label={plainText(children).trim()} visible={hovered || pressed || copied} copied={copied} onCopied={markCopied} />
        ) : null}
      </>
    );
    const style = id ? { scrollMarginTop: 96 } : undefined;
    const Heading = level;
    const text = isDefaultStyle(override) ? (
      <Heading role="heading" id={id} className={`is_${level.toUpperCase()} is_Text font_heading markdown-${level}`} style={style}>
        {plainElementStyle}
        {content}
      </Heading>
    ) : (
      <KitHeading {...DEFAULT_MARKDOWN_HEADING_STYLES[level]} {...override} id={id} style={style}>
        {content}
      </KitHeading>
    );
    if (!id) return text;
    return (
      // A press on the heading shows its link mark to the pointer; the keyboard reaches the mark itself.
      <div
        data-testid={`markdown-heading-${id}`}
        className="is_View"
        role="presentation"
        onMouseEnter={() => setHovered(true)}
        onMouseLeave={() => setHovered(false)}
        onClick={() => setPressed((current) => !current)}
      >
        {text}
      </div>
    );
  }
  return declareMarkdownType(MarkdownHeading, level, `MarkdownHeading${level.slice(1)}`);
}

export const MarkdownHeading1 = heading("h1");
export const MarkdownHeading2 = heading("h2");
export const MarkdownHeading3 = heading("h3");
export const MarkdownHeading4 = heading("h4");
export const MarkdownHeading5 = heading("h5");
export const MarkdownHeading6 = heading("h6");
