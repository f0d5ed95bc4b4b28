import type { ComponentType } from "react";
import { InlineCode, MarkdownPre } from "./CodeBlock";
import { HighlightText, TextColor } from "./HighlightText";
import { MarkdownAnchor } from "./MarkdownAnchor";
import { MarkdownBlockquote, MarkdownRule, semanticContainers } from "./MarkdownContainers";
import {
  MarkdownHeading1,
  MarkdownHeading2,
  MarkdownHeading3,
  MarkdownHeading4,
  MarkdownHeading5,
  MarkdownHeading6,
} from "./MarkdownHeading";
import { MarkdownInput, MarkdownListItem, MarkdownOrderedList, MarkdownUnorderedList } from "./MarkdownLists";
import { MarkdownImage } from "./MarkdownMedia";
import { MarkdownParagraph } from "./MarkdownParagraph";
import {
  MarkdownTable,
  MarkdownTableBody,
  MarkdownTableCell,
  MarkdownTableHead,
  MarkdownTableHeaderCell,
  MarkdownTableRow,
} from "./MarkdownTable";
import {
  BlockMath,
  InlineMath,
  MathAnnotation,
  MathBlock,
  MathIdentifier,
  MathStringLiteral,
  MathSubscript,
  MathSuperscript,
  Superscript,
} from "./MathText";
import { DeletedText, EmphasisText, LineBreak, MarkdownText, StrongText } from "./textStyle";

// Components take loosely typed element properties from the document tree.
export type MarkdownComponent = ComponentType<Record<string, unknown>>;

const textLike = ["textgroup", "inline", "text", "span", "mo", "mtext", "mn", "mrow", "semantics", "mfrac"];

/**
 * The renderer's element map: the only elements a document can put on the page. Anything not named here is
 * not rendered as an element.
 */
export const markdownComponents: Readonly<Record<string, MarkdownComponent>> = {
  ...Object.fromEntries(textLike.map((name) => [name, MarkdownText])),
  strong: StrongText,
  em: EmphasisText,
  del: DeletedText,
  a: MarkdownAnchor,
  mark: HighlightText,
  highlight: HighlightText,
  TextColor,
  textColor: TextColor,
  h1: MarkdownHeading1,
  h2: MarkdownHeading2,
  h3: MarkdownHeading3,
  h4: MarkdownHeading4,
  h5: MarkdownHeading5,
  h6: MarkdownHeading6,
  p: MarkdownParagraph,
  blockquote: MarkdownBlockquote,
  inlineCode: InlineCode,
  code: InlineCode,
  pre: MarkdownPre,
  ul: MarkdownUnorderedList,
  ol: MarkdownOrderedList,
  li: MarkdownListItem,
  input: MarkdownInput,
  table: MarkdownTable,
  thead: MarkdownTableHead,
  tbody: MarkdownTableBody,
  tr: MarkdownTableRow,
  th: MarkdownTableHeaderCell,
  td: MarkdownTableCell,
  br: LineBreak,
  img: MarkdownImage,
  hr: MarkdownRule,
  InlineMath,
  BlockMath,
  math: MathBlock,
  mi: MathIdentifier,
  ms: MathStringLiteral,
  msup: MathSuperscript,
  msub: MathSubscript,
  sup: Superscript,
  annotation: MathAnnotation,
  ...semanticContainers,
} as Record<string, MarkdownComponent>;

