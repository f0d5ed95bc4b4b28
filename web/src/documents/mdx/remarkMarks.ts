// The parser options that syntax plugins extend.
import type {} from "remark-parse";
import type { Root } from "mdast";
import type { Processor } from "unified";
import { splitAdjacentMarks } from "./mdxText";
import { highlightFromMarkdown, highlightSyntax, textColorFromMarkdown, textColorSyntax } from "./pairedMarkers";

/** "==text==" becomes a `mark` element; back-to-back marks stay separate. */
export function remarkHighlight(this: Processor) {
  const data = this.data();
  (data.micromarkExtensions ??= []).push(highlightSyntax());
  (data.fromMarkdownExtensions ??= []).push(highlightFromMarkdown());
  return (tree: Root) => splitAdjacentMarks(tree);
}

/** "^^text^^" becomes a `TextColor` element. */
export function remarkTextColor(this: Processor) {
  const data = this.data();
  (data.micromarkExtensions ??= []).push(textColorSyntax());
  (data.fromMarkdownExtensions ??= []).push(textColorFromMarkdown());
}
