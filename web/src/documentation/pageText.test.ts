import type { Element, Root } from "hast";
import { describe, expect, it } from "vitest";
import { compileMdx } from "@/documents/mdx/compileMdx";
import { buildComponentPageText, codeFence, escapeTableCell, overviewPageText, type DocumentationPageSource } from "./pageText";

describe("documentation page text", () => {
  it.each([
    ["plain text", "plain text"],
    ["a | b", "a \\| b"],
    ["C:\\path", "C:\\\\path"],
    ["\\|", "\\\\\\|"],
    ["first\nsecond\r\nthird\rfourth", "first<br />second<br />third<br />fourth"],
  ])("escapes the table cell %j as %j", (text, escaped) => {
    expect(escapeTableCell(text)).toBe(escaped);
  });

  it.each([
    ["no backticks", "```"],
    ["`one` and ``two``", "```"],
    ["```js\ncode\n```", "````"],
    ["a run of ````` five", "``````"],
  ])("fences %j with %s", (code, fence) => {
    expect(codeFence(code)).toBe(fence);
  });

  const fixture: DocumentationPageSource = {
    name: "Widget",
    title: "Widget",
    summary: "Add and configure the Widget component in a Velkora document.",
    whenToUse: "Use Widget for tests.",
    childrenDescription: "Markdown content",
    syntax: "```js\nlet a = 1;\n```",
    props: [
      { name: "mode", type: "string", description: "Either a | b" },
      { name: "path", type: "string", description: "A folder such as C:\\temp\nor /tmp" },
    ],
    examples: [{ title: "First" }, {}],
  };

  /** The cells of each body row of the first table, as the renderer's parser reads them. */
  function tableRows(tree: Root): string[][] {
    const rows: string[][] = [];
    // A line break in a cell is an element of its own in the parsed text.
    const isBreak = (child: { type: string; name?: unknown }) => child.type === "mdxJsxTextElement" && child.name === "br";
    const text = (node: Element): string =>
      node.children.map((child) => (child.type === "text" ? child.value : isBreak(child) ? "\n" : child.type === "element" ? text(child) : "")).join("");
    const walk = (node: Root | Element) => {
      for (const child of node.children) {
        if (child.type !== "element") continue;
        if (child.tagName === "tr") rows.push(child.children.filter((cell): cell is Element => cell.type === "element").map(text));
        else walk(child);
      }
    };
    walk(tree);
    return rows;
  }

  it("builds a page whose property table stays intact and whose syntax fence outlasts the code's", () => {
    const text = buildComponentPageText(fixture);
    expect(text).toContain("## Syntax\n\n````markdown\n```js\nlet a = 1;\n```\n````");
    expect(text).toContain("## Child content\n\nMarkdown content");
    expect(text).toContain("## Examples\n\n### First\n\n<ComponentExample componentName=\"Widget\" exampleIndex={0} />\n\n### Example 2\n\n");
    expect(text.endsWith('<ComponentExample componentName="Widget" exampleIndex={1} />')).toBe(true);
    const tree = compileMdx(text, new Set(["ComponentExample"]));
    expect(tableRows(tree)).toEqual([
      ["Name", "Type", "Description"],
      ["mode", "string", "Either a | b"],
      ["path", "string", "A folder such as C:\\temp\nor /tmp"],
    ]);
  });

  it("leaves out the sections an entry has nothing for", () => {
    const text = buildComponentPageText({ ...fixture, childrenDescription: undefined, syntax: undefined, props: [], examples: [{ title: "Only" }] });
    expect(text).toBe(
      "# Widget\n\nAdd and configure the Widget component in a Velkora document.\n\n## When to use\n\nUse Widget for tests.\n\n## Example\n\n### Only\n\n<ComponentExample componentName=\"Widget\" exampleIndex={0} />",
    );
  });

  it("ends the overview with the component index", () => {
    expect(overviewPageText).toBe("# Component reference\n\nLearn how to add, configure, and combine every component available in Velkora.\n\n<ComponentIndex />");
  });
});
