import { describe, expect, it } from "vitest";
import { componentCategories, getComponentCatalogEntry } from "@/editor/picker/componentCategories";
import {
  buildComponentDocumentationPath,
  componentDocumentationCategoryKey,
  componentDocumentationNames,
  componentNameToSlug,
  getComponentDocumentation,
  getComponentDocumentationBySlug,
  getComponentDocumentationCategories,
  humanizeComponentName,
  searchComponentDocumentation,
  type ComponentDocumentationEntry,
} from "./componentDocumentation";

describe("component documentation names", () => {
  it.each([
    ["Input.TextArea", "input-text-area", "Input Text Area"],
    ["CodeBlock", "code-block", "Code Block"],
    ["Input.DateTime", "input-date-time", "Input Date Time"],
    ["Chart.Bar", "chart-bar", "Chart Bar"],
    ["Map", "map", "Map"],
  ])("%s has the slug %s and the title %s", (name, slug, title) => {
    expect(componentNameToSlug(name)).toBe(slug);
    expect(humanizeComponentName(name)).toBe(title);
  });

  it("documents every catalogue component but the layout items, then the Markdown constructs", () => {
    expect(componentDocumentationNames).toHaveLength(53);
    expect(componentDocumentationNames.some((name) => name.endsWith(".Item"))).toBe(false);
    expect(componentDocumentationNames.slice(-8)).toEqual([
      "Image",
      "Video",
      "Audio",
      "File",
      "Link",
      "Table",
      "Separator",
      "CodeBlock",
    ]);
  });

  it("gives every entry its own slug, found again by that slug", () => {
    const entries = getComponentDocumentation();
    expect(new Set(entries.map((entry) => entry.slug)).size).toBe(entries.length);
    for (const entry of entries) expect(getComponentDocumentationBySlug(entry.slug)).toBe(entry);
    expect(getComponentDocumentationBySlug("input-text-area-item")).toBeUndefined();
  });

  it("builds the summary and the path of an entry", () => {
    expect(getComponentDocumentationBySlug("input-text")?.summary).toBe(
      "Add and configure the Input Text component in a Velkora document.",
    );
    expect(buildComponentDocumentationPath("input-text")).toBe("/documentation/input-text");
    expect(buildComponentDocumentationPath()).toBe("/documentation");
  });
});

describe("component documentation entries", () => {
  const titles = (entries: readonly ComponentDocumentationEntry[]) => entries.map((entry) => entry.title);

  it.each([
    ["Speech", "media"],
    ["Map", "reference"],
    ["Input.DateTime", "form"],
    ["Link", "reference"],
    ["CodeBlock", "layout"],
    ["Chart.Area", "visualization"],
    ["Question.Voice", "question"],
    ["Board", "interactive"],
    ["Unknown.Thing", "interactive"],
  ])("files %s under %s", (name, key) => {
    expect(componentDocumentationCategoryKey(name)).toBe(key);
  });

  it("groups the whole catalogue by category in picker order, each sorted by title", () => {
    const grouped = getComponentDocumentationCategories().map((category) => [category.title, titles(category.entries)]);
    expect(grouped).toEqual([
      ["Media", ["Audio", "File", "Image", "Speech", "Video"]],
      ["Reference", ["Embed", "Link", "Map"]],
      ["Interactive", ["Board", "Booking", "Calendar", "Payment", "Poll", "Timer"]],
      [
        "Form",
        [
          "Input Checkbox", "Input Checklist", "Input Color", "Input Counter", "Input Date", "Input Date Time", "Input Dropdown", "Input Number",
          "Input Rating", "Input Select", "Input Signature", "Input Slider", "Input Text", "Input Text Area", "Input Upload", "Submit",
        ],
      ],
      ["Question", ["Question Fill", "Question Match", "Question Open", "Question Select", "Question Sort", "Question Voice"]],
      ["Layout", ["Accordion", "Callout", "Carousel", "Code Block", "Columns", "Dialog", "Row", "Separator", "Steps", "Table", "Tabs"]],
      ["Visualization", ["Chart Area", "Chart Bar", "Chart Line", "Chart Pie", "Data", "Result"]],
    ]);
    expect(getComponentDocumentationCategories()[6].description).toBe("Structured data, calculated results, and charts.");
  });

  it("groups a list by the order its categories first appear", () => {
    const [poll, image, timer] = ["poll", "image", "timer"].map((slug) => getComponentDocumentationBySlug(slug)!);
    expect(getComponentDocumentationCategories([poll, image, timer]).map((group) => [group.key, titles(group.entries)])).toEqual([
      ["interactive", ["Poll", "Timer"]],
      ["media", ["Image"]],
    ]);
  });

  it("gives every entry one when-to-use sentence that starts with its title", () => {
    for (const entry of getComponentDocumentation()) {
      expect(entry.whenToUse.startsWith(`Use ${entry.title} `), entry.name).toBe(true);
      expect(entry.whenToUse.endsWith("."), entry.name).toBe(true);
      expect(entry.whenToUse.slice(0, -1), entry.name).not.toMatch(/[.!?] /);
    }
    expect(getComponentDocumentationBySlug("poll")?.whenToUse).toBe("Use Poll to collect readers' preferences or opinions when there is no scored correct answer.");
    expect(getComponentDocumentationBySlug("separator")?.whenToUse).toBe("Use Separator to mark a clear thematic break between sections without adding another heading.");
  });

  it("describes the registry's properties, with the fallback text for the ones the table lacks", () => {
    const board = getComponentDocumentationBySlug("board")!;
    expect(board.props.map((prop) => [prop.name, prop.type])).toEqual([
      ["id", "string"], ["label", "string"], ["columns", "expression"], ["items", "expression"], ["contributions", "string"], ["visibleWhen", "expression"],
    ]);
    expect(board.props.find((prop) => prop.name === "contributions")?.description).toBe("Configures this component's contributions value.");
    expect(board.props.find((prop) => prop.name === "id")?.description).toBe("A stable identifier used to reference the component.");
    expect(getComponentDocumentationBySlug("image")?.props).toEqual([]);
    expect(getComponentDocumentationBySlug("steps")?.childrenDescription).toMatch(/^Only Steps.Item wrappers/);
  });

  it("takes the picker's icon, else its category's", () => {
    expect(getComponentDocumentationBySlug("chart-pie")?.icon).toBe(getComponentCatalogEntry("Chart.Pie")?.icon);
    expect(getComponentDocumentationBySlug("speech")?.icon).toBe(componentCategories.find((category) => category.key === "media")?.icon);
  });

  it("builds the page of a component with several examples and of one with a single example", () => {
    const callout = getComponentDocumentationBySlug("callout")!.mdx;
    expect(callout).toContain("\n## Examples\n");
    expect(callout.match(/<ComponentExample /g)).toHaveLength(5);
    expect(callout).toContain('### Info\n\n<ComponentExample componentName="Callout" exampleIndex={0} />');
    const text = getComponentDocumentationBySlug("input-text")!.mdx;
    expect(text).toContain('## Example\n\n### Input.Text\n\n<ComponentExample componentName="Input.Text" exampleIndex={0} />');
    expect(text.startsWith("# Input Text\n\nAdd and configure the Input Text component in a Velkora document.\n\n## When to use\n\n")).toBe(true);
  });

  it.each([
    ["chart", ["Chart Area", "Chart Bar", "Chart Line", "Chart Pie", "Data"]],
    ["  CHART ", ["Chart Area", "Chart Bar", "Chart Line", "Chart Pie", "Data"]],
    ["input.textarea", ["Input Text Area"]],
    ["question", ["Question Fill", "Question Match", "Question Open", "Question Select", "Question Sort", "Question Voice"]],
    ["thematic break", ["Separator"]],
    ["zzz", []],
  ])("searching %j finds %j", (query, expected) => {
    expect(titles(searchComponentDocumentation(query))).toEqual(expected);
  });

  it("finds every entry for a blank search and by the summary's words", () => {
    expect(searchComponentDocumentation("   ")).toHaveLength(53);
    expect(searchComponentDocumentation("velkora document")).toHaveLength(53);
  });
});
