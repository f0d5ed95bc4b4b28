import { CircleHelp, CreditCard } from "lucide-react";
import { describe, expect, it, vi } from "vitest";
import {
  componentCategories,
  getComponentActionEventLabel,
  getComponentCatalogEntry,
  getComponentPickerSections,
  getReferenceOptionIcon,
  isConditionalSourceComponent,
  isInteractiveComponent,
} from "./componentCategories";
import { createComponentEditorLoader } from "./componentEditors";

const names = (parent?: string) =>
  getComponentPickerSections(parent).map((section) => [section.key, section.subComponents.map((item) => item.componentName)] as const);
const offered = (parent?: string) => names(parent).flatMap(([, items]) => items);

describe("the picker inside a parent", () => {
  it.each([
    // parent, first section, offers Submit, offers Steps
    [undefined, "media", true, true],
    ["Steps.Item", "form", false, false],
    ["Steps", "form", true, false],
    ["Input.Text", "form", true, true],
    ["Chart.Bar", "visualization", true, true],
    ["Tabs", "layout", true, true],
  ])("inside %s the first section is %s (Submit %s, Steps %s)", (parent, first, submit, steps) => {
    expect(names(parent)[0][0]).toBe(first);
    expect(offered(parent).includes("Submit")).toBe(submit);
    expect(offered(parent).includes("Steps")).toBe(steps);
  });

  it("keeps the catalogue order at the top level and the order of the rest after the related sections (the steps item left out of layout)", () => {
    expect(names().map(([key]) => key)).toEqual(componentCategories.map((category) => category.key));
    expect(names("Steps.Item").map(([key]) => key)).toEqual(["form", "media", "reference", "interactive", "question", "layout", "visualization"]);
  });

  it.each([
    ["media", [2, 2]],
    ["reference", [1, 1]],
    ["interactive", [3, 3]],
    ["form", [8, 7]],
    ["layout", [6, 5]],
  ])("section %s is laid out in columns of %j", (key, sizes) => {
    const section = getComponentPickerSections().find((candidate) => candidate.key === key)!;
    expect(section.columns.map((column) => column.length)).toEqual(sizes);
    expect(section.columns.flat()).toEqual(section.subComponents);
  });
});

describe("catalogue facts", () => {
  it.each([
    ["Board", false, false, "This component is used"],
    ["Poll", true, true, "This poll is answered"],
    ["Question.Voice", true, true, "This question is answered"],
    ["Submit", true, false, "This form is submitted"],
    ["Timer", false, true, "This component is used"],
    ["Nothing", false, false, "This component is used"],
  ])("%s: interactive %s, condition source %s, event %s", (name, interactive, source, label) => {
    expect(isInteractiveComponent(name)).toBe(interactive);
    expect(isConditionalSourceComponent(name)).toBe(source);
    expect(getComponentActionEventLabel(name)).toBe(label);
  });

  it("finds the steps item outside the sections, names code blocks and charts by component name, and picks reference icons", () => {
    expect(getComponentCatalogEntry("Steps.Item")?.name).toBe("Item");
    expect(getComponentCatalogEntry("CodeBlock")?.name).toBe("Code Block");
    expect(getComponentCatalogEntry("Chart.Pie")?.name).toBe("Pie Chart");
    expect(getComponentCatalogEntry("Unknown")).toBeNull();
    expect(getReferenceOptionIcon("Payment")).toBe(CreditCard);
    expect(getReferenceOptionIcon("Input")).toBe(CircleHelp);
    expect(getReferenceOptionIcon("Unknown")).toBeNull();
  });
});

describe("loading a component's form", () => {
  const Text = () => null;
  const Board = { default: () => null };

  it.each([
    ["Input.Text", Text],
    ["Input.Missing", null],
    ["Board", Board],
    ["Board.Card", null],
    ["Unknown.Text", null],
  ])("%s answers its member", async (name, expected) => {
    const load = createComponentEditorLoader({ Input: async () => ({ Text }), Board: async () => Board });
    expect(await load(name)).toBe(expected);
  });

  it("loads a family once for all its members, and tries again after a failed load", async () => {
    const input = vi.fn(async () => ({ Text, Slider: Text }));
    const load = createComponentEditorLoader({ Input: input });
    await Promise.all([load("Input.Text"), load("Input.Slider")]);
    await load("Input.Text");
    expect(input).toHaveBeenCalledTimes(1);

    const flaky = vi.fn().mockRejectedValueOnce(new Error("offline")).mockResolvedValue({ Text });
    const retrying = createComponentEditorLoader({ Input: flaky });
    await expect(retrying("Input.Text")).rejects.toThrow("offline");
    expect(await retrying("Input.Text")).toBe(Text);
    expect(flaky).toHaveBeenCalledTimes(2);
  });
});
