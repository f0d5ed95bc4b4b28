import { describe, expect, it } from "vitest";
import { componentCatalogNames } from "@/documents/componentCatalog";
import {
  componentDefinitions,
  componentNames,
  componentNamesRequiringIds,
  componentSchemas,
  formatComponentDefinitions,
  getComponentDefinition,
  layoutComponentNames,
} from "./componentDefinitions";

const propsOf = (name: string) => getComponentDefinition(name)?.props.map((prop) => `${prop.name}:${prop.type}`).join(" ");

describe("component registry", () => {
  it("holds the 51 components in table order, the catalogue names derived from it", () => {
    expect(componentDefinitions).toHaveLength(51);
    expect(componentCatalogNames).toEqual(componentDefinitions.map((definition) => definition.name));
    expect(componentCatalogNames.slice(0, 3)).toEqual(["Board", "Calendar", "Timer"]);
    expect(componentNames).toEqual([...componentCatalogNames].sort((a, b) => (a < b ? -1 : 1)));
    expect(componentDefinitions.every((definition) => definition.kind === "flow")).toBe(true);
  });

  it.each([
    ["Poll", "id:string prompt:string options:expression multiple:boolean required:boolean visibleWhen:expression requiredWhen:expression disabledWhen:expression triggers:expression"],
    ["Input.Number", "id:string name:string label:string value:number minimum:number maximum:number required:boolean mask:string visibleWhen:expression requiredWhen:expression disabledWhen:expression"],
    ["Submit", "id:string label:string submit:string private:boolean visibleWhen:expression triggers:expression"],
    ["Data", "label:string hidden:boolean source:expression visibleWhen:expression"],
    ["Steps", "visibleWhen:expression"],
    ["Timer", "id:string label:string seconds:number required:boolean visibleWhen:expression requiredWhen:expression disabledWhen:expression"],
  ])("%s offers its own properties, then its groups", (name, props) => {
    expect(propsOf(name)).toBe(props);
  });

  it.each([
    ["Input.Text", { before: [], after: ["Submit"] }],
    ["Chart.Bar", { before: ["Data"], after: [] }],
    ["Chart.Area", { before: [], after: [] }],
    ["Result", { before: ["Input.Number"], after: [] }],
    ["Tabs", { before: [], after: ["Tabs.Item"] }],
  ])("%s has the insertion dependencies %j", (name, dependencies) => {
    expect(getComponentDefinition(name)?.dependencies).toEqual(dependencies);
  });

  it("marks layouts, nested editors and content holders", () => {
    expect(getComponentDefinition("Tabs")).toMatchObject({
      layout: true,
      labeledChildren: true,
      hasChildren: true,
      defaultChild: "Tabs.Item",
      childrenDescription: "Tabs.Item",
      generationExample: "Layout.Tabs",
      generationLayout: true,
    });
    expect(getComponentDefinition("Row")).toMatchObject({ layout: true, labeledChildren: false, generationExample: "Layout.Row" });
    expect(getComponentDefinition("Row.Item")).toMatchObject({ editor: "nested", hasChildren: true, childrenDescription: "markdown", layout: false });
    expect(getComponentDefinition("Callout")).toMatchObject({ hasContent: true, hasChildren: false, childrenDescription: "markdown" });
    expect(getComponentDefinition("Steps.Item")?.defaultChild).toBe("Input.Text");
  });

  it("lists the names that need identifiers and the layout names in table order", () => {
    expect(componentNamesRequiringIds).toHaveLength(28);
    expect(componentNamesRequiringIds.slice(0, 7)).toEqual(["Board", "Calendar", "Timer", "Poll", "Payment", "Booking", "Question.Select"]);
    expect(componentNamesRequiringIds.slice(12, 14)).toEqual(["Submit", "Input.Slider"]);
    expect(componentNamesRequiringIds.filter((name) => name.startsWith("Input."))).toHaveLength(15);
    expect(getComponentDefinition("Map")?.requiresId).toBe(false);
    expect(layoutComponentNames).toEqual(["Carousel", "Tabs", "Accordion", "Row", "Columns", "Carousel.Item", "Tabs.Item", "Accordion.Item", "Row.Item", "Columns.Item"]);
  });

  it("knows no Input.Time although documents may hold it, and Data has no id", () => {
    expect(getComponentDefinition("Input.Time")).toBeNull();
    expect(getComponentDefinition("toString")).toBeNull();
    expect(componentSchemas.Data.props).toEqual({ label: "string", hidden: "boolean", source: "expression", visibleWhen: "expression" });
  });

  it("formats definitions for the writing assistant", () => {
    expect(formatComponentDefinitions(["Steps"])).toBe(
      [
        "### Steps",
        "- props: visibleWhen: expression",
        "- children: Only Steps.Item wrappers containing each step's markdown and child components. Put Submit inside the final Steps.Item, or as a sibling after the closing Steps tag when the flow should be submitted",
      ].join("\n"),
    );
    expect(formatComponentDefinitions(["Embed", "Nope", "Map"])).toBe(
      "### Embed\n- props: id: string, label: string, url: string, visibleWhen: expression\n\n### Map\n- props: id: string, label: string, latitude: number, longitude: number, zoom: number, visibleWhen: expression",
    );
  });
});
