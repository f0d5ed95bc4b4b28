import type { Root as HastRoot } from "hast";
import rehypeSlug from "rehype-slug";
import remarkGfm from "remark-gfm";
import remarkMath from "remark-math";
import remarkMdx from "remark-mdx";
import remarkParse from "remark-parse";
import remarkRehype, { type Options as RemarkRehypeOptions } from "remark-rehype";
import { unified, type PluggableList } from "unified";
import { escapeUnknownComponents } from "./escapeUnknownComponents";
import { remarkLiteralOnly } from "./literalOnly";
import { remarkBlankLineBreaks, remarkMathElements, remarkUnravelComponents } from "./remarkBlocks";
import { remarkHighlight, remarkTextColor } from "./remarkMarks";

export interface MdxOptions {
  remarkPlugins?: PluggableList;
  rehypePlugins?: PluggableList;
}

const defaultRemarkPlugins: PluggableList = [
  remarkGfm,
  remarkHighlight,
  remarkTextColor,
  remarkMath,
  remarkBlankLineBreaks,
  remarkMathElements,
];

const defaultRehypePlugins: PluggableList = [rehypeSlug];

// The component nodes stay in the rendered tree; the renderer maps them to the program's own components.
const toRenderedTree: RemarkRehypeOptions = {
  passThrough: ["mdxJsxFlowElement", "mdxJsxTextElement", "mdxFlowExpression", "mdxTextExpression"],
};

/**
 * The rendered tree of a document text. The text is parsed, never evaluated: only the element and component map
 * of the renderer turns the tree into the page. Throws when the text is not valid MDX or holds code.
 */
export function compileMdx(text: string, knownComponents: ReadonlySet<string>, options: MdxOptions = {}): HastRoot {
  const source = escapeUnknownComponents(text, knownComponents) || " ";
  const processor = unified()
    .use(remarkParse)
    .use(remarkMdx)
    .use(remarkLiteralOnly)
    .use(options.remarkPlugins ?? defaultRemarkPlugins)
    .use(remarkUnravelComponents)
    .use(remarkRehype, toRenderedTree)
    .use(options.rehypePlugins ?? defaultRehypePlugins);
  return processor.runSync(processor.parse(source)) as HastRoot;
}
