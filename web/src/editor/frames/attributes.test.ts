import type { MdxJsxFlowElement } from "mdast-util-mdx";
import { describe, expect, it } from "vitest";
import { parseMdxText, writeMdxText } from "@/documents/mdx/mdxText";
import { attributesToProperties, propertiesToAttributes, type ElementAttribute } from "./attributes";

const attributesOf = (text: string) => (parseMdxText(text).children[0] as MdxJsxFlowElement).attributes;
// The editor's parser keeps only the braces' text of an attribute, without the parsed program.
const asEditorReadsThem = (attributes: ElementAttribute[]) =>
  attributes.map((attribute) =>
    attribute.type === "mdxJsxAttribute" && typeof attribute.value === "object" && attribute.value
      ? { ...attribute, value: { type: attribute.value.type, value: attribute.value.value } }
      : attribute,
  ) as ElementAttribute[];

const rewrite = (text: string, change: Record<string, unknown>, withPrograms: boolean) => {
  const element = parseMdxText(text).children[0] as MdxJsxFlowElement;
  const attributes = withPrograms ? element.attributes : asEditorReadsThem(element.attributes);
  element.attributes = propertiesToAttributes({ ...attributesToProperties(attributes), ...change }, attributes);
  return writeMdxText({ type: "root", children: [element] }).trim();
};

describe("attributes and properties", () => {
  it.each([
    ["quoted text", '<Poll prompt="Why?" />', { prompt: "Why?" }],
    ["bare attribute", "<Poll multiple />", { multiple: true }],
    ["number and negative number", "<Map zoom={3} latitude={-12.5} />", { zoom: 3, latitude: -12.5 }],
    ["list of records", '<Poll options={[{ "label": "A" }, "B"]} />', { options: [{ label: "A" }, "B"] }],
    ["negation and template", "<Input.Text required={!0} label={`Name`} />", { required: true, label: "Name" }],
    ["null", "<Submit private={null} />", { private: null }],
    ["an expression that is no literal keeps its raw text", "<Result formula={price * 2} />", { formula: "price * 2" }],
  ])("%s", (_name, text, properties) => {
    expect(attributesToProperties(attributesOf(text))).toEqual(properties);
    expect(attributesToProperties(asEditorReadsThem(attributesOf(text)))).toEqual(properties);
  });

  it("reads anything but a list as no attributes", () => {
    expect(attributesToProperties(undefined)).toEqual({});
    expect(attributesToProperties({ name: "x" })).toEqual({});
  });

  it.each([
    ["a text is quoted", { label: "Hi" }, '<Poll label="Hi" />'],
    ["a list is JSON in braces", { options: ["A", "B"] }, '<Poll options={["A","B"]} />'],
    ["a flag, a number and null", { multiple: false, zoom: 2, id: null }, "<Poll multiple={false} zoom={2} id={null} />"],
    ["undefined is left out", { label: undefined, id: "p" }, '<Poll id="p" />'],
  ])("writes %s", (_name, properties, text) => {
    const element: MdxJsxFlowElement = { type: "mdxJsxFlowElement", name: "Poll", attributes: propertiesToAttributes(properties), children: [] };
    expect(writeMdxText({ type: "root", children: [element] }).trim()).toBe(text);
  });

  it.each([true, false])("an expression that is no literal keeps its braces when another property is edited (parsed program: %s)", (withPrograms) => {
    expect(rewrite('<Result formula={price * 2} label="Total" />', { label: "Sum" }, withPrograms)).toBe('<Result formula={price * 2} label="Sum" />');
  });

  it("an expression property that the form changed is written as its new value", () => {
    expect(rewrite("<Result formula={price * 2} />", { formula: "price * 3" }, false)).toBe('<Result formula="price * 3" />');
  });
});
