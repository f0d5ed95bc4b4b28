import type { Element, ElementContent, Root, RootContent } from "hast";
import type { MdxJsxFlowElement } from "mdast-util-mdx";
import remarkMdx from "remark-mdx";
import remarkParse from "remark-parse";
import { unified } from "unified";
import { describe, expect, it } from "vitest";
import { getMdxProperties, parseMdxAttributeValue } from "@/documents/model/mdxAttributes";
import { compileMdx } from "./compileMdx";
import { escapeUnknownComponents } from "./escapeUnknownComponents";

type Node = Root | RootContent | ElementContent;

/** A compact picture of a rendered tree: elements as [name, attributes?, ...children], texts as strings. */
function shape(node: Node): unknown {
  if (node.type === "text") return node.value;
  if (node.type === "root") return node.children.filter((child) => !(child.type === "text" && child.value === "\n")).map(shape);
  if (node.type === "element") {
    const attributes = Object.keys(node.properties).length > 0 ? [node.properties] : [];
    return [node.tagName, ...attributes, ...node.children.map(shape)];
  }
  if (node.type === "mdxJsxFlowElement" || node.type === "mdxJsxTextElement") {
    return [`<${node.name}>`, ...(node.children as Node[]).map(shape)];
  }
  return node.type;
}

const known = new Set(["Tabs", "Tabs.Item", "Result", "Callout"]);
const compile = (text: string) => shape(compileMdx(text, known));

function elements(node: Node, tagName: string): Element[] {
  const found: Element[] = [];
  const walk = (current: Node) => {
    if (current.type === "element" && current.tagName === tagName) found.push(current);
    if ("children" in current) for (const child of current.children as Node[]) walk(child);
  };
  walk(node);
  return found;
}

describe("document text", () => {
  it.each([
    ["==marked==", [["p", ["mark", "marked"]]]],
    ["==🔵blue==", [["p", ["mark", "🔵blue"]]]],
    ["==🔴red====🟢green==", [["p", ["mark", "🔴red"], ["mark", "🟢green"]]]],
    ["==a====b==", [["p", ["mark", "a====b"]]]],
    ["==**bold** mark==", [["p", ["mark", ["strong", "bold"], " mark"]]]],
    ["a = b == c", [["p", "a = b == c"]]],
    ["^^coloured^^", [["p", ["TextColor", "coloured"]]]],
    ["^^a ^ caret^^", [["p", ["TextColor", "a ^ caret"]]]],
    ["^^two\nlines^^", [["p", "^^two\nlines^^"]]],
    ["==two\nlines==", [["p", ["mark", "two\nlines"]]]],
    ["~~gone~~", [["p", ["del", "gone"]]]],
  ])("reads the marks of %j", (text, expected) => {
    expect(compile(text)).toEqual(expected);
  });

  it("turns math into InlineMath and BlockMath elements holding the LaTeX", () => {
    expect(compile("Area $\\pi r^2$\n\n$$\nx = 1\n$$")).toEqual([
      ["p", "Area ", ["InlineMath", { value: "\\pi r^2" }]],
      ["BlockMath", { value: "x = 1" }],
    ]);
  });

  it.each([
    ["one\n\ntwo", 0],
    ["one\n\n\ntwo", 1],
    ["one\n\n\n\ntwo", 2],
    ["# Title\n\n\n\n\n- item", 3],
  ])("turns the extra blank lines of %j into %i line breaks", (text, count) => {
    const tree = compileMdx(text, known);
    expect(tree.children.filter((child) => child.type === "element" && child.tagName === "br")).toHaveLength(count);
  });

  it("slugs heading ids per document, numbering repeats", () => {
    const tree = compileMdx("# Hello, World!\n\n## Hello World\n\n### Ünïcode & Co.\n\n# Hello World", known);
    expect(["h1", "h2", "h3"].flatMap((tag) => elements(tree, tag)).map((heading) => heading.properties.id)).toEqual([
      "hello-world",
      "hello-world-2",
      "hello-world-1",
      "ünïcode--co",
    ]);
  });

  it("reads GFM tables with alignment, task items, autolinks and footnotes", () => {
    const tree = compileMdx("| a | b |\n|:-|-:|\n| 1 | 2 |\n\n- [x] done\n\nSee https://example.com and a note[^1]\n\n[^1]: Note", known);
    expect(elements(tree, "th").map((cell) => cell.properties.align)).toEqual(["left", "right"]);
    expect(elements(tree, "input")[0].properties).toMatchObject({ type: "checkbox", checked: true });
    expect(elements(tree, "a").map((link) => link.properties.href)).toEqual(["https://example.com", "#user-content-fn-1", "#user-content-fnref-1"]);
  });

  it("keeps components, lifting those that stand alone out of their paragraph", () => {
    expect(compile('<Tabs id="t">\n  <Tabs.Item label="One">Hi</Tabs.Item>\n</Tabs>')).toEqual([["<Tabs>", ["<Tabs.Item>", "Hi"]]]);
    expect(compile('Total: <Result formula="1+1" />')).toEqual([["p", "Total: ", ["<Result>"]]]);
    expect(compile('<Result formula="1" /> <Result formula="2" />')).toEqual([["<Result>"], ["<Result>"]]);
  });

  it("shows unknown components as text and keeps their content", () => {
    expect(compile('<Fancy size={2}>inside *here*</Fancy>')).toEqual([["p", '<Fancy size={2}>inside ', ["em", "here"], "</Fancy>"]]);
    expect(compile("a < b")).toEqual([["p", "a < b"]]);
  });
});

describe("escaping unknown components", () => {
  const names = new Set(["Known", "Input.Text"]);
  it.each([
    ["<Known>x</Known>", "<Known>x</Known>"],
    ["<Other />", "&lt;Other /&gt;"],
    ['<Other a="x>y">in</Other>', '&lt;Other a="x&gt;y"&gt;in&lt;/Other&gt;'],
    ["<Other a={1}/>", "&lt;Other a=&#123;1&#125;/&gt;"],
    ["<Known><Other>deep</Other></Known>", "<Known>&lt;Other&gt;deep&lt;/Other&gt;</Known>"],
    ["<Other><Other>two</Other></Other>", "&lt;Other&gt;&lt;Other&gt;two&lt;/Other&gt;&lt;/Other&gt;"],
    ["<Input.Text /> and <Input.Time />", "<Input.Text /> and &lt;Input.Time /&gt;"],
    ["</Stray> text", "</Stray> text"],
    ["<Other> never closed", "<Other> never closed"],
    ["<Other/> and a lone < here", "<Other/> and a lone < here"],
    ["no tags", "no tags"],
    ["```\n<Other />\n```", "```\n<Other />\n```"],
    ["<Other/> and `<Other/>`", "&lt;Other/&gt; and `<Other/>`"],
    ["~~~~mdx\n<Other>\n~~~\n~~~~\n<Other/>", "~~~~mdx\n<Other>\n~~~\n~~~~\n&lt;Other/&gt;"],
    ["``a ` <Other/>`` <Other/>", "``a ` <Other/>`` &lt;Other/&gt;"],
  ])("%j → %j", (text, expected) => {
    expect(escapeUnknownComponents(text, names)).toBe(expected);
  });
});

describe("refusing code in documents", () => {
  it.each([
    ["import x from 'y'", "Imports and exports are not allowed in documents"],
    ["export const a = 1", "Imports and exports are not allowed in documents"],
    ["Hello {name}", "Expressions are not allowed in documents: {name}"],
    ["{alert(1)}", "Expressions are not allowed in documents: {alert(1)}"],
    ["<Tabs id={window.name} />", "The attribute id of <Tabs> must be a literal value"],
    ["<Tabs {...props} />", "Spread attributes are not allowed in documents: <Tabs>"],
    ["<Tabs items={[1, f()]} />", "The attribute items of <Tabs> must be a literal value"],
    ["<Tabs style={{color: `${x}`}} />", "The attribute style of <Tabs> must be a literal value"],
    ["<Tabs onClick={() => alert(1)} />", "The attribute onClick of <Tabs> must be a literal value"],
  ])("%j fails with %j", (text, message) => {
    expect(() => compileMdx(text, known)).toThrow(message);
  });

  it("accepts empty expressions and comments", () => {
    expect(compile("Text {/* a comment */} {}")).toEqual([["p", "Text ", "mdxTextExpression", " ", "mdxTextExpression"]]);
  });
});

function parsedElement(text: string): MdxJsxFlowElement {
  const tree = unified().use(remarkParse).use(remarkMdx).parse(text);
  return tree.children[0] as MdxJsxFlowElement;
}

describe("attribute values", () => {
  const element = parsedElement(
    '<X text="plain" bare n={-3} p={+2} list={[1, "two", null, true]} obj={{a: 1, "b-c": [false], 3: "x"}} not={!0} tpl={`raw`} call={f(1)} json={ {"k": 1}.k } />',
  );

  it("reads literals, lists, objects, signed numbers, negations and plain templates", () => {
    expect(getMdxProperties(element, { literalOnly: true })).toEqual({
      text: "plain",
      bare: true,
      n: -3,
      p: 2,
      list: [1, "two", null, true],
      obj: { a: 1, "b-c": [false], 3: "x" },
      not: true,
      tpl: "raw",
    });
  });

  it("reads anything else as the JSON of the braces, else their text, unless only literals are asked for", () => {
    const properties = getMdxProperties(element);
    expect(properties.call).toBe("f(1)");
    expect(properties.json).toBe(' {"k": 1}.k ');
    expect(parseMdxAttributeValue('{"a":[1]}')).toEqual({ a: [1] });
    expect(parseMdxAttributeValue("not json")).toBe("not json");
  });
});
