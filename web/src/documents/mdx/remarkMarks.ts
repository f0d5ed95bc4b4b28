// The parser options that syntax plugins extend.
import type {} from "remark-parse";
import type { Parent, Root } from "mdast";
import type { Processor } from "unified";
import { SKIP, visit } from "unist-util-visit";
import { splitAdjacentMark } from "./mdxText";
import { highlightFromMarkdown, highlightSyntax, textColorFromMarkdown, textColorSyntax } from "./pairedMarkers";

/** "==text==" becomes a `mark` element; back-to-back marks stay separate. */
export function remarkHighlight(this: Processor) {
  const data = this.data();
  (data.micromarkExtensions ??= []).push(highlightSyntax());
  (data.fromMarkdownExtensions ??= []).push(highlightFromMarkdown());
  return (tree: Root) => {
    visit(tree, "mark", (node, index, parent: Parent | undefined) => {
      if (!parent || index === undefined) return;
      const marks = splitAdjacentMark(node);
      if (marks.length === 1) return;
      parent.children.splice(index, 1, ...marks);
      return [SKIP, index + marks.length];
    });
  };
}

/** "^^text^^" becomes a `TextColor` element. */
export function remarkTextColor(this: Processor) {
  const data = this.data();
  (data.micromarkExtensions ??= []).push(textColorSyntax());
  (data.fromMarkdownExtensions ??= []).push(textColorFromMarkdown());
}
