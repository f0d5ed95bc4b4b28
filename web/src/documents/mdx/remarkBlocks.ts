// The math node types that remark-math adds to the syntax tree.
import type {} from "remark-math";
import type { Break, Nodes, Paragraph, Parent, Root, RootContent } from "mdast";
import { eachNode, eachParent } from "./treeWalk";

// Parents whose children are blocks; a line break between two of them is a block of its own.
const flowParents = new Set(["root", "blockquote", "listItem", "footnoteDefinition", "mdxJsxFlowElement"]);

/** The line breaks that stand for the blank lines between two blocks beyond the first one. */
function blankLineBreakCount(previousEndLine: number, nextStartLine: number): number {
  return Math.max(0, nextStartLine - previousEndLine - 2);
}

/** Every blank line beyond the first between two blocks of one parent becomes a line break. */
export function remarkBlankLineBreaks() {
  return (tree: Root) => {
    eachParent(tree, (parent) => {
      if (!flowParents.has(parent.type)) return;
      const children: RootContent[] = [];
      parent.children.forEach((child, index) => {
        const previous = parent.children[index - 1];
        const previousEnd = previous?.position?.end.line;
        const nextStart = child.position?.start.line;
        if (previousEnd !== undefined && nextStart !== undefined) {
          const count = blankLineBreakCount(previousEnd, nextStart);
          for (let n = 0; n < count; n++) children.push({ type: "break" } satisfies Break);
        }
        children.push(child);
      });
      parent.children = children;
    });
  };
}

/** Math nodes become `InlineMath` and `BlockMath` elements that carry the LaTeX in `value`. */
export function remarkMathElements() {
  return (tree: Root) => {
    eachNode(tree, (node) => {
      if (node.type !== "inlineMath" && node.type !== "math") return;
      node.data = {
        hName: node.type === "math" ? "BlockMath" : "InlineMath",
        hProperties: { value: node.value },
        hChildren: [],
      };
    });
  };
}

const blank = /^[\t\r\n ]*$/;

/**
 * A paragraph that holds only components (and white space) is not a paragraph: its components stand as blocks,
 * as the MDX compiler treats them.
 */
export function remarkUnravelComponents() {
  return (tree: Root) => {
    eachParent(tree, (parent) => {
      if (!parent.children.some(holdsOnlyComponents)) return;
      parent.children = parent.children.flatMap((child) => (holdsOnlyComponents(child) ? componentBlocks(child) : [child])) as Parent["children"];
    });
  };
}

function holdsOnlyComponents(node: Nodes): node is Paragraph {
  if (node.type !== "paragraph") return false;
  let components = 0;
  for (const child of node.children) {
    if (child.type === "mdxJsxTextElement" || child.type === "mdxTextExpression") components++;
    else if (child.type !== "text" || !blank.test(child.value)) return false;
  }
  return components > 0;
}

function componentBlocks(paragraph: Paragraph): RootContent[] {
  return paragraph.children.flatMap((child): RootContent[] => {
    if (child.type === "mdxJsxTextElement") return [{ ...child, type: "mdxJsxFlowElement" } as RootContent];
    if (child.type === "mdxTextExpression") return [{ ...child, type: "mdxFlowExpression" }];
    return [];
  });
}
