import { describe, expect, it } from "vitest";
import { compileMdx } from "@/documents/mdx/compileMdx";
import {
  componentExamples,
  filterComponentExamples,
  findComponentExample,
  flattenedComponentExamples,
  getComponentExamples,
  validateComponentExamples,
  type ComponentExampleCatalogue,
} from "./componentExamples";

const titles = (name: string) => getComponentExamples(name).map((example) => example.title);

describe("component example catalogue", () => {
  it("holds its families in the order the assistant reads them", () => {
    expect(Object.keys(componentExamples)).toEqual([
      "Board", "Calendar", "Steps", "Input", "Submit", "Result", "Poll", "Callout", "Dialog", "Timer", "Booking", "Question", "Map", "Payment",
      "Media", "Formatting", "Latex", "Speech", "Embed", "Layout", "Table", "Separator", "Data", "Chart", "Task", "Footnote", "Autolink",
      "Conditional", "Trigger",
    ]);
  });

  it.each([
    ["Input.Text", ["Input.Text"]],
    ["Callout", ["Info", "Warning", "Tip", "Danger", "Note"]],
    ["Embed", ["YouTube", "Gist"]],
    ["Data", ["Inline", "Hidden"]],
    ["Steps", ["Steps"]],
    ["Image", ["Image"]],
    ["CodeBlock", ["CodeBlock"]],
    ["Tabs", ["Tabs"]],
    ["Chart.Pie", ["Chart.Pie"]],
    ["Nothing", []],
  ])("gives %s the examples %j", (name, expected) => {
    expect(titles(name)).toEqual(expected);
  });

  it("finds samples by their dotted keys, filed under their families", () => {
    expect(getComponentExamples("Image")[0].mdx).toBe(findComponentExample("Media.Image"));
    expect(getComponentExamples("Tabs")[0].mdx).toBe(findComponentExample("Layout.Tabs"));
    expect(findComponentExample("Steps.Item")).toMatch(/^<Steps\.Item/);
    expect(findComponentExample("Input.Text.More")).toBeUndefined();
    expect(findComponentExample("Layout.Nothing")).toBeUndefined();
    expect(getComponentExamples("Callout")[0].mdx).toContain('label="Just so you know"');
  });

  it("writes the chosen samples under their keys, a family's own sample before its members, unknown keys skipped", () => {
    const catalogue: ComponentExampleCatalogue = {
      Alone: "A",
      Family: { sample: "F", entries: { One: "1", Deeper: { entries: { Two: "2" } } } },
    };
    expect(filterComponentExamples(["Family", "Missing", "Alone"], catalogue)).toBe(
      "### Family\n\nF\n\n### Family.One\n\n1\n\n### Family.Deeper.Two\n\n2\n\n### Alone\n\nA\n",
    );
    expect(filterComponentExamples(["Family.Deeper"], catalogue)).toBe("### Family.Deeper.Two\n\n2\n");
    expect(filterComponentExamples([], catalogue)).toBe("");
  });

  it("flattens the whole catalogue, layout samples under their dotted keys", () => {
    expect(flattenedComponentExamples).toBe(filterComponentExamples(Object.keys(componentExamples)));
    expect(flattenedComponentExamples).toContain(`### Layout.Tabs\n\n${findComponentExample("Layout.Tabs")}\n`);
    expect(flattenedComponentExamples).toContain("### Steps\n\n<Steps>");
    expect(flattenedComponentExamples).toContain("### Steps.Item\n\n<Steps.Item");
  });

  it("reports every problem of a broken catalogue under the sample's key", () => {
    const broken: ComponentExampleCatalogue = {
      Good: "Some **bold** text.",
      Family: { sample: "<Callout>unclosed", entries: { Fine: "<Poll id=\"p\" />", Bad: "{1 + 1}" } },
    };
    const problems = validateComponentExamples((mdx, key) => {
      try {
        compileMdx(mdx, new Set(["Callout", "Poll"]));
        return [];
      } catch (error) {
        return [`${key}: ${(error as Error).message}`];
      }
    }, broken);
    expect(problems.map((problem) => problem.split(":")[0])).toEqual(["Family", "Family.Bad"]);
    expect(validateComponentExamples((_mdx, key) => key, broken)).toEqual(["Good", "Family", "Family.Fine", "Family.Bad"]);
  });
});
