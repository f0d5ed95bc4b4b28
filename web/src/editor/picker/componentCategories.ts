// What the editor knows about components beyond the document catalogue: how authors find them, which record
// readers' use, which conditions can test, and where they may not stand.
import {
  AppWindow,
  AreaChart,
  ArrowUpDown,
  BarChart3,
  Calculator,
  Calendar,
  CalendarDays,
  CircleHelp,
  Code,
  Columns3,
  CreditCard,
  Database,
  File,
  GalleryHorizontal,
  Hash,
  Image,
  Kanban,
  Layers,
  LineChart,
  Link,
  List,
  ListChecks,
  ListOrdered,
  MessageSquare,
  Mic,
  Minus,
  Music,
  Palette,
  PanelTop,
  PenLine,
  PieChart,
  Rows3,
  Send,
  Shuffle,
  SlidersHorizontal,
  SquareCheck,
  Star,
  Table,
  TextCursorInput,
  Ticket,
  Timer,
  Type,
  Upload,
  Video,
  Vote,
  type LucideIcon,
} from "lucide-react";
import { __ } from "@/i18n/localisation";

export interface ConditionSource {
  kind: "presence";
  valueLabel: string;
}

export interface ComponentCatalogEntry {
  name: string;
  componentName: string;
  icon: LucideIcon;
  referenceIcon?: LucideIcon;
  conditionSource?: ConditionSource;
  interaction?: boolean;
  actionEventLabel?: string;
  notInsideParentComponent?: readonly string[];
}

export interface ComponentCategory {
  key: string;
  name: string;
  icon: LucideIcon;
  description: string;
  subComponents: readonly ComponentCatalogEntry[];
}

const presence = (valueLabel: string): ConditionSource => ({ kind: "presence", valueLabel });

const question = (name: string, icon: LucideIcon): ComponentCatalogEntry => ({
  name,
  componentName: `Question.${name}`,
  icon,
  conditionSource: presence("Was answered"),
  interaction: true,
  actionEventLabel: "This question is answered",
});

const input = (name: string, icon: LucideIcon): ComponentCatalogEntry => ({ name, componentName: `Input.${name}`, icon });

const entry = (name: string, icon: LucideIcon, componentName = name.replace(/ /g, "")): ComponentCatalogEntry => ({ name, componentName, icon });

// Texts are catalogue keys; the picker translates them where it shows them.
export const componentCategories: readonly ComponentCategory[] = [
  {
    key: "media",
    name: "Media",
    icon: Image,
    description: "Media content",
    subComponents: [entry("Image", Image), entry("Video", Video), entry("Audio", Music), entry("File", File)],
  },
  {
    key: "reference",
    name: "Reference",
    icon: Link,
    description: "Reference other content",
    subComponents: [entry("Link", Link), entry("Embed", AppWindow)],
  },
  {
    key: "interactive",
    name: "Interactive",
    icon: Vote,
    description: "Interactive content types",
    subComponents: [
      { ...entry("Poll", Vote), conditionSource: presence("Was answered"), interaction: true, actionEventLabel: "This poll is answered" },
      entry("Board", Kanban),
      entry("Calendar", Calendar),
      { ...entry("Booking", Ticket), conditionSource: presence("Was booked"), interaction: true, actionEventLabel: "This booking is made" },
      {
        ...entry("Payment", CreditCard),
        referenceIcon: CreditCard,
        conditionSource: presence("Was paid"),
        interaction: true,
        actionEventLabel: "This payment is completed",
      },
      { ...entry("Timer", Timer), conditionSource: presence("Was completed") },
    ],
  },
  {
    key: "form",
    name: "Form",
    icon: TextCursorInput,
    description: "Form fields and submit buttons",
    subComponents: [
      input("Text", Type),
      input("TextArea", TextCursorInput),
      input("Select", List),
      input("Dropdown", ArrowUpDown),
      input("Checkbox", SquareCheck),
      input("Checklist", ListChecks),
      input("Date", CalendarDays),
      input("Slider", SlidersHorizontal),
      input("Counter", Hash),
      input("Number", Calculator),
      input("Rating", Star),
      input("Signature", PenLine),
      input("Color", Palette),
      input("Upload", Upload),
      {
        ...entry("Submit", Send),
        interaction: true,
        actionEventLabel: "This form is submitted",
        notInsideParentComponent: ["Steps.Item"],
      },
    ],
  },
  {
    key: "question",
    name: "Question",
    icon: CircleHelp,
    description: "Question",
    subComponents: [
      question("Select", ListChecks),
      question("Open", MessageSquare),
      question("Fill", TextCursorInput),
      question("Match", Shuffle),
      question("Sort", ListOrdered),
      question("Voice", Mic),
    ],
  },
  {
    key: "layout",
    name: "Layout",
    icon: Layers,
    description: "A layout container",
    subComponents: [
      {
        ...entry("Steps", ListOrdered),
        interaction: true,
        actionEventLabel: "This form is submitted",
        notInsideParentComponent: ["Steps", "Steps.Item"],
      },
      entry("Tabs", PanelTop),
      entry("Accordion", Rows3),
      entry("Carousel", GalleryHorizontal),
      entry("Row", Columns3),
      entry("Columns", Columns3),
      entry("Table", Table),
      entry("Callout", MessageSquare),
      entry("Dialog", AppWindow),
      entry("Separator", Minus),
      entry("Code Block", Code),
    ],
  },
  {
    key: "visualization",
    name: "Visualization",
    icon: BarChart3,
    description: "Data visualization components",
    subComponents: [
      entry("Result", Calculator),
      entry("Data", Database),
      entry("Bar Chart", BarChart3, "Chart.Bar"),
      entry("Line Chart", LineChart, "Chart.Line"),
      entry("Area Chart", AreaChart, "Chart.Area"),
      entry("Pie Chart", PieChart, "Chart.Pie"),
    ],
  },
];

const stepsItem: ComponentCatalogEntry = { name: "Item", componentName: "Steps.Item", icon: List };

const entriesByName = new Map<string, ComponentCatalogEntry>(
  [...componentCategories.flatMap((category) => category.subComponents), stepsItem].map((item) => [item.componentName, item]),
);

export function getComponentCatalogEntry(name: string): ComponentCatalogEntry | null {
  return entriesByName.get(name) ?? null;
}

export function getConditionSourceBehavior(name: string): ConditionSource | null {
  return getComponentCatalogEntry(name)?.conditionSource ?? null;
}

export function isConditionalSourceComponent(name: string): boolean {
  return getConditionSourceBehavior(name) !== null;
}

export function isInteractiveComponent(name: string): boolean {
  return getComponentCatalogEntry(name)?.interaction === true;
}

/** A catalogue key: the caller translates it. */
export function getComponentActionEventLabel(name: string): string {
  return getComponentCatalogEntry(name)?.actionEventLabel ?? "This component is used";
}

export function getReferenceOptionIcon(name: string): LucideIcon | null {
  if (name === "Input") return CircleHelp;
  const found = getComponentCatalogEntry(name);
  return found?.referenceIcon ?? found?.icon ?? null;
}

export interface PickerSection extends ComponentCategory {
  columns: [ComponentCatalogEntry[], ComponentCatalogEntry[]];
}

const family = (name: string) => name.split(".")[0];

function isRelated(componentName: string, parent: string): boolean {
  const parentFamily = family(parent);
  return (
    componentName === parent ||
    componentName.startsWith(`${parent}.`) ||
    (parentFamily === "Steps" && componentName.startsWith("Input.")) ||
    componentName === parentFamily ||
    componentName.startsWith(`${parentFamily}.`)
  );
}

/** The picker's sections inside a parent component (or at the top level), each laid out in two columns. */
export function getComponentPickerSections(parentComponentName?: string | null): PickerSection[] {
  const parent = parentComponentName ?? null;
  const sections = componentCategories
    .map((category) => ({
      ...category,
      subComponents: category.subComponents.filter((item) => !parent || !item.notInsideParentComponent?.includes(parent)),
    }))
    .filter((category) => category.subComponents.length > 0);
  const ordered = parent
    ? [
        ...sections.filter((section) => section.subComponents.some((item) => isRelated(item.componentName, parent))),
        ...sections.filter((section) => !section.subComponents.some((item) => isRelated(item.componentName, parent))),
      ]
    : sections;
  return ordered.map((section) => {
    const half = Math.ceil(section.subComponents.length / 2);
    return { ...section, columns: [section.subComponents.slice(0, half), section.subComponents.slice(half)] };
  });
}

/** The translated name of a component for headers and menus; the element name when it has no entry. */
export function componentDisplayName(name: string): string {
  const found = getComponentCatalogEntry(name);
  return found ? __(found.name) : name;
}
