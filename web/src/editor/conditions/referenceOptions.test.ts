import { describe, expect, it } from "vitest";
import { parseMdxText } from "@/documents/mdx/mdxText";
import { collectReferenceOptions, jsxElementsOf, mergeReferenceOptions, referenceKindsFor, type ReferenceKinds } from "./referenceOptions";

const everything: ReferenceKinds = { conditionOptions: true, dataOptions: true, inputVariables: true, sourceComponentOptions: true };

/** The options one component of `text` (the first element named `selfName`) is offered. */
function optionsOf(text: string, selfName: string | null, kinds = everything) {
  const tree = parseMdxText(text);
  const self = selfName === null ? null : (jsxElementsOf(tree).find((element) => element.name === selfName) ?? null);
  return collectReferenceOptions(tree, self, kinds);
}

const conditionValues = (text: string, selfName: string | null = null) =>
  optionsOf(text, selfName).conditionOptions.map(({ value, label, componentName, fallback }) => ({ value, label, componentName, fallback }));

describe("reference options", () => {
  it.each([
    {
      name: "two unnamed fields of one kind are numbered 1 and 2 by their stand-in names",
      text: '<Input.Text label="City" />\n\n<Input.Text label="Street" />',
      options: [
        { value: "velkoraRefInputText1", label: "City", componentName: "Input.Text", fallback: true },
        { value: "velkoraRefInputText2", label: "Street", componentName: "Input.Text", fallback: true },
      ],
    },
    {
      name: "an id is the reference as written, a name too",
      text: '<Input.Checkbox id="agree" label="I agree" />\n\n<Input.Text name="Full Name" label="Name" />',
      options: [
        { value: "agree", label: "I agree", componentName: "Input.Checkbox", fallback: false },
        { value: "Full Name", label: "Name", componentName: "Input.Text", fallback: false },
      ],
    },
    {
      name: "inputs come before presence sources; other components are no conditions",
      text: '<Poll prompt="Lunch?" />\n\n<Callout id="c1">Hi</Callout>\n\n<Input.Number id="age" />\n\n<Question.Open id="q1" prompt="Why?" />',
      options: [
        { value: "age", label: "Untitled number field", componentName: "Input.Number", fallback: false },
        { value: "__velkora_ref_Poll_1", label: "Lunch?", componentName: "Poll", fallback: true },
        { value: "q1", label: "Why?", componentName: "Question.Open", fallback: false },
      ],
    },
    {
      name: "repeated values keep the first; nested fields are found",
      text: '<Steps>\n<Steps.Item label="One">\n<Input.Text id="x" label="A" />\n</Steps.Item>\n</Steps>\n\n<Timer id="x" label="T" />',
      options: [{ value: "x", label: "A", componentName: "Input.Text", fallback: false }],
    },
  ])("$name", ({ text, options }) => {
    expect(conditionValues(text)).toEqual(options);
  });

  it("a component is not offered to itself, neither by value nor by its texts", () => {
    const text = '<Input.Text id="city" label="City" />\n\n<Input.Text name="street" label="Street" />';
    expect(conditionValues(text, "Input.Text").map((option) => option.value)).toEqual(["street"]);
    const variables = optionsOf('<Result label="total" formula="a" />\n\n<Input.Number label="total" />\n\n<Input.Number label="Price" />', "Result").inputVariables;
    expect(variables).toEqual([{ componentName: "Input.Number", label: "Price", name: "price" }]);
  });

  it("input variables use the reader's field names: names as written, labels camel-cased", () => {
    const text = '<Input.Number name="qty_total" id="n1" label="Quantity" />\n\n<Input.Number label="Unit price" />\n\n<Input.Number id="tax" />';
    expect(optionsOf(text, null).inputVariables).toEqual([
      { componentName: "Input.Number", label: "Quantity", name: "qty_total" },
      { componentName: "Input.Number", label: "Unit price", name: "unitPrice" },
      { componentName: "Input.Number", label: "Untitled number field", name: "tax" },
    ]);
  });

  it("charts see the Data elements with their properties, Data sees the interactive components", () => {
    const text = '<Data label="Sales" source={{"type":"data","data":[]}} />\n\n<Poll id="lunch" prompt="Lunch?" />\n\n<Submit label="Send" />';
    const options = optionsOf(text, null);
    expect(options.dataOptions).toEqual([{ value: "Sales", label: "Sales", componentName: "Data", properties: { label: "Sales", source: { type: "data", data: [] } } }]);
    expect(options.sourceComponentOptions.map(({ value, componentName }) => ({ value, componentName }))).toEqual([
      { value: "lunch", componentName: "Poll" },
      { value: "Send", componentName: "Submit" },
    ]);
  });

  it.each([
    ["Input.Text", { conditionOptions: true, dataOptions: false, inputVariables: false, sourceComponentOptions: false }],
    ["Result", { conditionOptions: true, dataOptions: false, inputVariables: true, sourceComponentOptions: false }],
    ["Steps", { conditionOptions: true, dataOptions: false, inputVariables: true, sourceComponentOptions: false }],
    ["Chart.Bar", { conditionOptions: true, dataOptions: true, inputVariables: false, sourceComponentOptions: false }],
    ["Data", { conditionOptions: true, dataOptions: false, inputVariables: false, sourceComponentOptions: true }],
  ])("a %s frame collects %j", (name, kinds) => {
    expect(referenceKindsFor(name, { panelOpen: false, hasRulesOrTriggers: false })).toEqual(kinds);
  });

  it("a nested frame's options follow its outer frame's, repeats dropped", () => {
    const outer = optionsOf('<Input.Text id="a" />\n\n<Input.Text id="b" />', null);
    const inner = optionsOf('<Input.Text id="b" />\n\n<Input.Text id="c" />', null);
    expect(mergeReferenceOptions(outer, inner).conditionOptions.map((option) => option.value)).toEqual(["a", "b", "c"]);
  });
});
