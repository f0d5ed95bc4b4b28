import type { Root } from "mdast";
import type { MdxJsxFlowElement, MdxJsxTextElement } from "mdast-util-mdx";
import { eachNode } from "./treeWalk";
import { __ } from "@/i18n/localisation";
import { readAttributeExpression } from "@/documents/model/mdxAttributes";

// Documents are written by other people and never run code in the program: imports, exports, free-standing
// expressions and attribute expressions other than literals stop the document before anything is rendered.

class MdxCodeRefused extends Error {}

function elementName(node: MdxJsxFlowElement | MdxJsxTextElement): string {
  return node.name ?? "fragment";
}

function isEmptyExpression(node: { value: string; data?: { estree?: { body: unknown[] } | null } }): boolean {
  // An expression holding only a comment has a program without statements.
  return node.data?.estree ? node.data.estree.body.length === 0 : node.value.trim() === "";
}

function checkAttributes(node: MdxJsxFlowElement | MdxJsxTextElement): void {
  for (const attribute of node.attributes) {
    if (attribute.type === "mdxJsxExpressionAttribute") {
      throw new MdxCodeRefused(__("Spread attributes are not allowed in documents: <%s>", elementName(node)));
    }
    if (attribute.value && typeof attribute.value === "object" && !readAttributeExpression(attribute.value).ok) {
      throw new MdxCodeRefused(__("The attribute %s of <%s> must be a literal value", attribute.name, elementName(node)));
    }
  }
}

function assertLiteralOnly(tree: Root): void {
  eachNode(tree, (node) => {
    switch (node.type) {
      case "mdxjsEsm":
        throw new MdxCodeRefused(__("Imports and exports are not allowed in documents"));
      case "mdxFlowExpression":
      case "mdxTextExpression":
        if (!isEmptyExpression(node)) throw new MdxCodeRefused(__("Expressions are not allowed in documents: {%s}", node.value.trim()));
        return;
      case "mdxJsxFlowElement":
      case "mdxJsxTextElement":
        checkAttributes(node);
        return;
      default:
        return;
    }
  });
}

export function remarkLiteralOnly() {
  return (tree: Root) => assertLiteralOnly(tree);
}
