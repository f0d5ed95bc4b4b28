import type { Nodes, Root } from "mdast";
import { describe, expect, it } from "vitest";
import { parseMdxText, writeMdxText } from "./mdxText";

/** Marks, coloured texts, maths and components of a tree with their texts, to check what a text was read as. */
function shape(node: Nodes): unknown {
  switch (node.type) {
    case "text":
      return node.value;
    case "inlineMath":
      return { inlineMath: node.value };
    case "math":
      return { math: node.value };
    case "mdxJsxFlowElement":
    case "mdxJsxTextElement":
      return { [node.name ?? "fragment"]: node.children.map((child) => shape(child as Nodes)) };
    default:
      if ("children" in node) {
        const children = (node.children as Nodes[]).map(shape);
        return node.type === "root" || node.type === "paragraph" ? children : { [node.type]: children };
      }
      return node.type;
  }
}

const read = (text: string) => shape(parseMdxText(text) as Root);

describe("the document text read and written by one module", () => {
  it.each([
    ["highlight with its colour", "==🟢green==\n", [[{ mark: ["🟢green"] }]]],
    ["coloured text", "a ^^🔵blue^^ b\n", [["a ", { textColor: ["🔵blue"] }, " b"]]],
    ["marks back to back stay two", "==🔴a====🟢b==\n", [[{ mark: ["🔴a"] }, { mark: ["🟢b"] }]]],
    ["formats inside a mark", "==🟢**bold** and *it*==\n", [[{ mark: ["🟢", { strong: ["bold"] }, " and ", { emphasis: ["it"] }] }]]],
    ["a mark inside a format", "**==🟡x==**\n", [[{ strong: [{ mark: ["🟡x"] }] }]]],
    ["inline math", "Area $\\pi r^2$ here\n", [["Area ", { inlineMath: "\\pi r^2" }, " here"]]],
    ["display math", "$$\nx^2\n$$\n", [{ math: "x^2" }]],
    ["a component with children", '<Steps>\n  <Steps.Item label="One">\n    Hi\n  </Steps.Item>\n</Steps>\n', [{ Steps: [{ "Steps.Item": [["Hi"]] }] }]],
    ["a single caret is text", "^^a^b^^\n", [[{ textColor: ["a^b"] }]]],
  ])("%s", (_name, text, expected) => {
    expect(read(text)).toEqual(expected);
    expect(writeMdxText(parseMdxText(text))).toBe(text);
  });

  it.each([
    ["doubled equals", "a==b==c"],
    ["doubled carets", "a^^b^^c"],
    ["equals at a mark's edge", "x="],
    ["GFM task and table", "- [x] done\n\n| a | b |\n| - | - |\n| 1 | 2 |"],
  ])("plain text that looks like a mark stays plain text: %s", (_name, value) => {
    const tree: Root = { type: "root", children: [{ type: "paragraph", children: [{ type: "text", value }] }] };
    const written = writeMdxText(tree);
    expect(read(written)).toEqual([[value]]);
  });

  it("a text ending in an equals sign before a mark keeps both apart", () => {
    const tree: Root = {
      type: "root",
      children: [{ type: "paragraph", children: [{ type: "text", value: "a=" }, { type: "mark", children: [{ type: "text", value: "🟢b" }] }] }],
    };
    expect(read(writeMdxText(tree))).toEqual([["a=", { mark: ["🟢b"] }]]);
  });

  it.each([
    ["two green runs become one mark with one emoji", ["🟢a", "🟢b"], [{ mark: ["🟢ab"] }], "==🟢ab==\n"],
    ["a yellow run before a blue run stays two marks", ["🟡a", "🔵b"], [{ mark: ["🟡a"] }, { mark: ["🔵b"] }], "==🟡a====🔵b==\n"],
  ])("%s", (_name, runs, expected, text) => {
    const tree: Root = {
      type: "root",
      children: [{ type: "paragraph", children: runs.map((value) => ({ type: "mark", children: [{ type: "text", value }] })) }],
    };
    const written = writeMdxText(tree);
    expect(written).toBe(text);
    expect(read(written)).toEqual([expected]);
  });
});
