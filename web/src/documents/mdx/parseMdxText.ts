import type { Root } from "mdast";
import remarkGfm from "remark-gfm";
import remarkMath from "remark-math";
import remarkMdx from "remark-mdx";
import remarkParse from "remark-parse";
import { unified } from "unified";

const parser = unified().use(remarkParse).use(remarkMdx).use(remarkGfm).use(remarkMath);

/** The syntax tree of a document text as written, with source positions; nothing is transformed or run. */
export function parseMdxText(text: string): Root {
  return parser.parse(text);
}
