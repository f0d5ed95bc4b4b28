import type { Nodes, Parent } from "mdast";

// Plain walks over a syntax tree, parents before their children. The general visitor keeps the path to every
// node, which a long document pays for on each of its passes; these passes need only the node itself.

/** Calls `visit` for the node and every node below it. */
export function eachNode(node: Nodes, visit: (node: Nodes) => void): void {
  visit(node);
  if ("children" in node) for (const child of node.children) eachNode(child as Nodes, visit);
}

/** Calls `visit` for every node that has children; it may replace them, and the walk goes on into the new ones. */
export function eachParent(node: Nodes, visit: (parent: Parent) => void): void {
  if (!("children" in node)) return;
  visit(node);
  for (const child of node.children) eachParent(child as Nodes, visit);
}
