// The closed catalogue of document components: what each one is called in the document text, which properties
// the editor offers, what it may contain and which other components must stand beside it. Plain data only.

export type ComponentPropType = "string" | "number" | "boolean" | "expression";

interface ComponentProp {
  name: string;
  type: ComponentPropType;
}

interface ComponentDependencies {
  before: readonly string[];
  after: readonly string[];
}

export interface ComponentDefinition {
  name: string;
  kind: "flow";
  props: readonly ComponentProp[];
  editor: "jsx" | "nested";
  hasChildren: boolean;
  hasContent: boolean;
  childrenDescription?: string;
  defaultChild?: string;
  dependencies: ComponentDependencies;
  layout: boolean;
  labeledChildren: boolean;
  generationExample?: string;
  generationLayout: boolean;
  requiresId: boolean;
}

// Properties that are always texts, so the table below can name them without a type.
const textProps = new Set(["id", "name", "label", "prompt", "explanation"]);

/** "id label seconds:number" → the ordered property list; untyped names are texts. */
function props(list: string): ComponentProp[] {
  if (list === "") return [];
  return list.split(" ").map((entry) => {
    const [name, type] = entry.split(":");
    if (!type && !textProps.has(name)) throw new Error(`Property ${name} needs a type`);
    return { name, type: (type ?? "string") as ComponentPropType };
  });
}

const fieldConditions = props("visibleWhen:expression requiredWhen:expression disabledWhen:expression");
const visibility = props("visibleWhen:expression");
const requiredGroup = [...props("required:boolean"), ...fieldConditions];
const triggers = props("triggers:expression");

interface BaseEntry {
  name: string;
  props: ComponentProp[];
  editor?: "nested";
  hasChildren?: boolean;
  hasContent?: boolean;
  childrenDescription?: string;
}

type Override = Partial<Pick<ComponentDefinition, "defaultChild" | "layout" | "labeledChildren" | "generationExample" | "generationLayout">> & {
  dependencies?: Partial<ComponentDependencies>;
};

function entry(name: string, own: string, ...groups: ComponentProp[][]): BaseEntry {
  return { name, props: [...props(own), ...groups.flat()] };
}

const sliderProps = "id name label value:number minimum:number maximum:number required:boolean";
const textFieldProps = "id name label value:string placeholder:string required:boolean";
const choiceProps = "id name label value:string options:expression required:boolean";

const layoutItem = (name: string, own: string): BaseEntry => ({
  ...entry(name, own, visibility),
  editor: "nested",
  hasChildren: true,
  childrenDescription: "markdown",
});
const layoutContainer = (name: string, own: string): BaseEntry => ({
  ...entry(name, own, visibility),
  hasChildren: true,
  childrenDescription: `${name}.Item`,
});

const baseEntries: readonly BaseEntry[] = [
  entry("Board", "id label columns:expression items:expression contributions:string", visibility),
  entry("Calendar", "id label timezone:string events:expression contributions:string", visibility),
  entry("Timer", "id label seconds:number", requiredGroup),
  entry("Map", "id label latitude:number longitude:number zoom:number", visibility),
  entry("Poll", "id prompt options:expression multiple:boolean", requiredGroup, triggers),
  entry("Embed", "id label url:string", visibility),
  entry("Payment", "id label price:string currency:string purchaseType:string", requiredGroup, triggers),
  entry("Booking", "id label duration:number timezone:string schedule:expression", requiredGroup),
  entry("Question.Select", "id prompt explanation options:expression multiple:boolean answer:expression", requiredGroup, triggers),
  entry("Question.Open", "id prompt explanation answer:string", requiredGroup, triggers),
  entry("Question.Match", "id prompt explanation left:expression right:expression", requiredGroup, triggers),
  entry("Question.Fill", "id prompt text:string explanation answer:expression", requiredGroup, triggers),
  entry("Question.Sort", "id prompt explanation items:expression answer:expression", requiredGroup, triggers),
  entry("Question.Voice", "id prompt language:string explanation answer:string", requiredGroup, triggers),
  {
    ...entry("Steps", "", visibility),
    hasChildren: true,
    childrenDescription:
      "Only Steps.Item wrappers containing each step's markdown and child components. Put Submit inside the final Steps.Item, or as a sibling after the closing Steps tag when the flow should be submitted",
  },
  {
    ...entry("Steps.Item", "id label previous:string", visibility),
    hasChildren: true,
    childrenDescription: "Markdown and Input.* fields shown together for this step",
  },
  entry("Submit", "id label submit:string private:boolean", visibility, triggers),
  entry("Input.Slider", sliderProps, fieldConditions),
  entry("Input.Counter", sliderProps, fieldConditions),
  entry("Input.Number", `${sliderProps} mask:string`, fieldConditions),
  entry("Input.Checkbox", "id name label value:boolean required:boolean", fieldConditions),
  entry("Input.Date", "id name label value:string type:string placeholder:string required:boolean", fieldConditions),
  entry("Input.Rating", "id name label value:number stars:number required:boolean", fieldConditions),
  entry("Input.Text", `${textFieldProps} mask:string`, fieldConditions),
  entry("Input.TextArea", `${textFieldProps} rows:number`, fieldConditions),
  entry("Input.DateTime", textFieldProps, fieldConditions),
  entry("Input.Signature", textFieldProps, fieldConditions),
  entry("Input.Color", textFieldProps, fieldConditions),
  entry("Input.Upload", "id name label mediaType:string value:expression required:boolean private:boolean", fieldConditions),
  entry("Input.Select", choiceProps, fieldConditions),
  entry("Input.Dropdown", choiceProps, fieldConditions),
  entry("Input.Checklist", "id name label value:expression options:expression required:boolean", fieldConditions),
  entry("Data", "label hidden:boolean source:expression", visibility),
  entry("Chart.Bar", "id label dataId:string", visibility),
  entry("Chart.Line", "id label dataId:string", visibility),
  entry("Chart.Pie", "id label dataId:string", visibility),
  entry("Chart.Area", "id label dataId:string", visibility),
  layoutContainer("Carousel", "id"),
  layoutContainer("Tabs", "id"),
  layoutContainer("Accordion", "id"),
  layoutContainer("Row", "id gap:string itemWidth:number"),
  layoutContainer("Columns", "id columns:number gap:string"),
  layoutItem("Carousel.Item", "id label"),
  layoutItem("Tabs.Item", "id label"),
  layoutItem("Accordion.Item", "id label"),
  layoutItem("Row.Item", "id"),
  layoutItem("Columns.Item", "id"),
  entry("Result", "id formula:string label prefix:string suffix:string", visibility),
  { ...entry("Dialog", "id label", visibility), hasContent: true, childrenDescription: "markdown" },
  { ...entry("Callout", "id label type:string", visibility), hasContent: true, childrenDescription: "markdown" },
  entry("Speech", "id text:string language:string hidden:boolean", visibility),
];

function layoutOverride(container: string, labeledChildren: boolean): Override {
  return {
    defaultChild: `${container}.Item`,
    dependencies: { after: [`${container}.Item`] },
    layout: true,
    labeledChildren,
    generationLayout: true,
    generationExample: `Layout.${container}`,
  };
}

const overrides: Readonly<Record<string, Override>> = {
  Steps: { defaultChild: "Steps.Item" },
  "Steps.Item": { defaultChild: "Input.Text" },
  "Chart.Bar": { dependencies: { before: ["Data"] } },
  "Chart.Line": { dependencies: { before: ["Data"] } },
  "Chart.Pie": { dependencies: { before: ["Data"] } },
  Result: { dependencies: { before: ["Input.Number"] } },
  Carousel: layoutOverride("Carousel", true),
  Tabs: layoutOverride("Tabs", true),
  Accordion: layoutOverride("Accordion", true),
  Row: layoutOverride("Row", false),
  Columns: layoutOverride("Columns", false),
  "Carousel.Item": { generationLayout: true },
  "Tabs.Item": { generationLayout: true },
  "Accordion.Item": { generationLayout: true },
  "Row.Item": { generationLayout: true },
  "Columns.Item": { generationLayout: true },
};

const idNames = new Set([
  "Board",
  "Calendar",
  "Timer",
  "Poll",
  "Payment",
  "Booking",
  ...baseEntries.map((base) => base.name).filter((name) => name.startsWith("Question.") || name.startsWith("Input.")),
  "Submit",
]);

function unique(names: readonly string[]): string[] {
  return [...new Set(names)];
}

function buildDefinition(base: BaseEntry): ComponentDefinition {
  const override = overrides[base.name] ?? {};
  const before = override.dependencies?.before ?? [];
  const after = override.dependencies?.after ?? [];
  return {
    name: base.name,
    kind: "flow",
    props: base.props,
    editor: base.editor ?? "jsx",
    hasChildren: base.hasChildren ?? false,
    hasContent: base.hasContent ?? false,
    childrenDescription: base.childrenDescription,
    defaultChild: override.defaultChild,
    dependencies: { before, after: base.name.startsWith("Input.") ? unique([...after, "Submit"]) : after },
    layout: override.layout ?? false,
    labeledChildren: override.labeledChildren ?? false,
    generationExample: override.generationExample,
    generationLayout: override.generationLayout ?? false,
    requiresId: idNames.has(base.name),
  };
}

export const componentDefinitions: readonly ComponentDefinition[] = baseEntries.map(buildDefinition);

const componentDefinitionsByName: Readonly<Record<string, ComponentDefinition>> = Object.fromEntries(
  componentDefinitions.map((definition) => [definition.name, definition]),
);

export function getComponentDefinition(name: string): ComponentDefinition | null {
  return Object.hasOwn(componentDefinitionsByName, name) ? componentDefinitionsByName[name] : null;
}

const byCodeUnits = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

export const componentNames: readonly string[] = componentDefinitions.map((definition) => definition.name).sort(byCodeUnits);

export const componentNamesRequiringIds: readonly string[] = componentDefinitions
  .filter((definition) => definition.requiresId)
  .map((definition) => definition.name);

export const layoutComponentNames: readonly string[] = componentDefinitions
  .filter((definition) => definition.generationLayout)
  .map((definition) => definition.name);

export interface ComponentSchema {
  children?: string;
  props: Readonly<Record<string, ComponentPropType>>;
}

export const componentSchemas: Readonly<Record<string, ComponentSchema>> = Object.fromEntries(
  componentDefinitions.map((definition) => [
    definition.name,
    {
      children: definition.childrenDescription,
      props: Object.fromEntries(definition.props.map((prop) => [prop.name, prop.type])),
    },
  ]),
);

/** "id: string, seconds: number", or "none". */
export function formatComponentProps(definition: ComponentDefinition): string {
  return definition.props.length === 0 ? "none" : definition.props.map((prop) => `${prop.name}: ${prop.type}`).join(", ");
}

/** The catalogue as text for the writing assistant: one block per known name. */
export function formatComponentDefinitions(names: readonly string[] = componentNames): string {
  return names
    .map(getComponentDefinition)
    .filter((definition): definition is ComponentDefinition => definition !== null)
    .map((definition) => {
      const lines = [`### ${definition.name}`, `- props: ${formatComponentProps(definition)}`];
      if (definition.childrenDescription) lines.push(`- children: ${definition.childrenDescription}`);
      return lines.join("\n");
    })
    .join("\n\n");
}
