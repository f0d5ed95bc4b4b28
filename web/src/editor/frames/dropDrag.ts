// A drag that drops an item at an index among its group: the item follows the pointer as a floating copy, and a
// line shows where it would land.
import { dropIndex, dropLine, type Box } from "./moves";

/** The dragged item's elements and, per other item of its group in order, that item's elements. */
export interface DomDragLayout {
  sources: HTMLElement[];
  targets: HTMLElement[][];
}

const group = (element: Element) => element.closest("[data-reorder-group]");

/**
 * The layout from the page's reorder attributes: the item under the grip, the items of the same kind inside the
 * same group, and items sharing an index counted as one. Without them the grip's own item is the only target.
 */
export function findDomDragLayout(grip: HTMLElement): DomDragLayout {
  const item = grip.closest<HTMLElement>("[data-reorder-item]");
  if (!item) return { sources: [grip], targets: [] };
  const container = group(item);
  const kind = item.getAttribute("data-reorder-kind");
  const index = item.getAttribute("data-reorder-index");
  if (!container || index === null) return { sources: [item], targets: [] };
  const byIndex = new Map<string, HTMLElement[]>();
  for (const candidate of container.querySelectorAll<HTMLElement>("[data-reorder-item]")) {
    if (group(candidate) !== container || candidate.getAttribute("data-reorder-kind") !== kind) continue;
    const at = candidate.getAttribute("data-reorder-index");
    if (at === null) continue;
    byIndex.set(at, [...(byIndex.get(at) ?? []), candidate]);
  }
  const sources = byIndex.get(index) ?? [item];
  byIndex.delete(index);
  const targets = [...byIndex.entries()].sort(([a], [b]) => Number(a) - Number(b)).map(([, elements]) => elements);
  return { sources, targets };
}

const boxOf = (elements: readonly HTMLElement[]): Box => {
  const rects = elements.map((element) => element.getBoundingClientRect());
  return {
    top: Math.min(...rects.map((rect) => rect.top)),
    left: Math.min(...rects.map((rect) => rect.left)),
    bottom: Math.max(...rects.map((rect) => rect.bottom)),
    right: Math.max(...rects.map((rect) => rect.right)),
  };
};

/** A copy that looks like the original but is only a picture: same fonts and theme variables, never a target. */
function previewOf(source: HTMLElement): HTMLElement {
  const rect = source.getBoundingClientRect();
  const copy = source.cloneNode(true) as HTMLElement;
  const computed = getComputedStyle(source);
  for (const property of ["font-family", "font-size", "font-weight", "line-height", "color"]) copy.style.setProperty(property, computed.getPropertyValue(property));
  for (let index = 0; index < computed.length; index += 1) {
    const property = computed[index];
    if (property.startsWith("--")) copy.style.setProperty(property, computed.getPropertyValue(property));
  }
  // A picture has no names of its own: nothing finds it in place of the original.
  for (const named of [copy, ...copy.querySelectorAll("[id], [data-testid]")]) {
    named.removeAttribute("id");
    named.removeAttribute("data-testid");
  }
  copy.setAttribute("aria-hidden", "true");
  copy.setAttribute("inert", "");
  copy.removeAttribute("data-reorder-item");
  Object.assign(copy.style, {
    position: "fixed",
    top: `${rect.top}px`,
    left: `${rect.left}px`,
    width: `${rect.width}px`,
    height: `${rect.height}px`,
    margin: "0",
    boxSizing: "border-box",
    pointerEvents: "none",
    boxShadow: "0 12px 32px rgba(0, 0, 0, 0.18)",
    opacity: "0.96",
    zIndex: "2147483646",
  });
  return copy;
}

export interface DropDrag {
  move(x: number, y: number): void;
  /** The index the item would land at now. */
  target(): number;
  end(): void;
}

/** Starts the floating copies and the drop line; `end` removes both and shows the item again. */
export function startDropDrag(layout: DomDragLayout, axis: "x" | "y", start: { x: number; y: number }): DropDrag {
  const targetBoxes = layout.targets.map(boxOf);
  const centres = targetBoxes.map((box) => (axis === "y" ? (box.top + box.bottom) / 2 : (box.left + box.right) / 2));
  const previews = layout.sources.map(previewOf);
  const hidden = layout.sources.map((source) => source.style.visibility);
  for (const source of layout.sources) source.style.visibility = "hidden";
  for (const preview of previews) document.body.appendChild(preview);
  const line = document.createElement("div");
  line.setAttribute("aria-hidden", "true");
  line.setAttribute("data-reorder-drop-indicator", "");
  Object.assign(line.style, { position: "fixed", pointerEvents: "none", borderRadius: "999px", background: "var(--blue9, #0090ff)", zIndex: "2147483647" });
  if (targetBoxes.length > 0) document.body.appendChild(line);
  let index = 0;

  const move = (x: number, y: number) => {
    for (const preview of previews) preview.style.transform = `translate(${x - start.x}px, ${y - start.y}px)`;
    index = dropIndex(centres, axis === "y" ? y : x);
    if (targetBoxes.length === 0) return;
    const box = dropLine(targetBoxes, index, axis);
    Object.assign(line.style, { top: `${box.top}px`, left: `${box.left}px`, width: `${box.right - box.left}px`, height: `${box.bottom - box.top}px` });
  };
  move(start.x, start.y);
  return {
    move,
    target: () => index,
    end: () => {
      for (const preview of previews) preview.remove();
      line.remove();
      layout.sources.forEach((source, at) => (source.style.visibility = hidden[at]));
    },
  };
}
