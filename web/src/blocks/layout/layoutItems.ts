import { Children, isValidElement, type ReactElement, type ReactNode } from "react";

// Layout containers take their items from their element children; text between items is the source's layout.

interface LayoutItemProps {
  value?: unknown;
  label?: unknown;
  itemWidth?: unknown;
  children?: ReactNode;
}

export interface LayoutItem {
  element: ReactElement<LayoutItemProps>;
  /** The `value` property, else the item's position as text. */
  value: string;
  label: string | null;
  position: number;
}

const text = (value: unknown): string | null => (typeof value === "string" && value !== "" ? value : typeof value === "number" ? String(value) : null);

export function layoutItemsOf(children: ReactNode): LayoutItem[] {
  return Children.toArray(children)
    .filter((child): child is ReactElement<LayoutItemProps> => isValidElement(child))
    .map((element, position) => ({ element, value: text(element.props.value) ?? String(position), label: text(element.props.label), position }));
}

/** The labels that name a container in the reader's progress and in its strip: the label, else the value. */
export const itemLabels = (items: readonly LayoutItem[]) => items.map((item) => item.label ?? item.value);

/** The open tab: the controlling value, else the saved one, else the first; a value no longer there opens the first. */
export function openTabValue(items: readonly LayoutItem[], controlled: unknown, saved: unknown): string | null {
  const values = items.map((item) => item.value);
  const wanted = text(controlled) ?? text(saved);
  if (wanted !== null && values.includes(wanted)) return wanted;
  return values[0] ?? null;
}

/** The saved open panels that still exist. */
export function openAccordionValues(items: readonly LayoutItem[], saved: unknown): string[] {
  if (!Array.isArray(saved)) return [];
  const values = new Set(items.map((item) => item.value));
  return saved.filter((value): value is string => typeof value === "string" && values.has(value));
}

/** The saved slide when it is one of the items, else the first; a list that shrank below it shows its last. */
export function carouselIndex(count: number, saved: unknown): number {
  if (count === 0 || typeof saved !== "number" || !Number.isInteger(saved) || saved < 0) return 0;
  return Math.min(saved, count - 1);
}

export interface CarouselButtons {
  previous: boolean;
  next: boolean;
}

export function carouselButtons(index: number, count: number): CarouselButtons {
  return { previous: count >= 2 && index > 0, next: count >= 2 && index < count - 1 };
}

const MAX_COLUMNS = 4;
const DEFAULT_COLUMNS = 2;

/** A positive number (rounded) or a text holding a positive integer, else 2; at most 4. */
export function columnCount(columns: unknown): number {
  let count = DEFAULT_COLUMNS;
  if (typeof columns === "number" && Number.isFinite(columns) && Math.round(columns) >= 1) count = Math.round(columns);
  else if (typeof columns === "string" && /^\s*\d+\s*$/.test(columns) && Number(columns) >= 1) count = Number(columns);
  return Math.min(count, MAX_COLUMNS);
}

type Percent = `${number}%`;

const columnWidths: Readonly<Record<number, Percent>> = { 1: "100%", 2: "48%", 3: "31%", 4: "23%" };

export const columnMaxWidth = (count: number) => columnWidths[count] ?? columnWidths[DEFAULT_COLUMNS];

const DEFAULT_GAP = "$3";

/** A non-blank text (a space token or a length), else the default space. */
export function layoutGap(gap: unknown): string {
  return typeof gap === "string" && gap.trim() !== "" ? gap.trim() : DEFAULT_GAP;
}

const positiveInteger = (value: unknown): number | null => {
  const number = typeof value === "string" && value.trim() !== "" ? Number(value) : value;
  return typeof number === "number" && Number.isInteger(number) && number > 0 ? number : null;
};

/** An item's own width, else the Row's, else the window less its margins within 220 to 320; never below 180. */
export function rowItemWidth(itemWidth: unknown, rowWidth: unknown, windowWidth: number): number {
  const width = positiveInteger(itemWidth) ?? positiveInteger(rowWidth) ?? Math.min(320, Math.max(220, windowWidth - 120));
  return Math.max(180, width);
}
