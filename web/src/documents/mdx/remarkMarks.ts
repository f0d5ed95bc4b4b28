// The parser options that syntax plugins extend.
import type {} from "remark-parse";
import type { Mark, Parent, PhrasingContent, Root } from "mdast";
import type { Processor } from "unified";
import { SKIP, visit } from "unist-util-visit";
import { splitAdjacentHighlightText } from "@/documents/model/highlightColors";
import { highlightFromMarkdown, highlightSyntax, textColorFromMarkdown, textColorSyntax } from "./pairedMarkers";

/** Splits a mark that holds "====" followed by a colour emoji into one mark per part. */
function splitAdjacentMark(mark: Mark): Mark[] {
  const groups: PhrasingContent[][] = [[]];
  for (const child of mark.children) {
    if (child.type !== "text") {
      groups[groups.length - 1].push(child);
      continue;
    }
    splitAdjacentHighlightText(child.value).forEach((part, index) => {
      if (index > 0) groups.push([]);
      if (part !== "") groups[groups.length - 1].push({ type: "text", value: part });
    });
  }
  if (groups.length === 1) return [mark];
  return groups.map((children) => ({ type: "mark", children, data: { hName: "mark" } }));
}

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
