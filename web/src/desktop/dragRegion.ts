import { invoke } from "@/desktop/bridge/client";

/**
 * Marks window drag regions: "deep" (the element and everything inside it move the window) or "false" (this
 * element and its contents do not, inside a "deep" area). Spread `dragRegion("deep")` onto an element.
 */
export const DRAG_REGION_ATTRIBUTE = "data-velkora-drag-region";

export type DragRegion = "deep" | "false";

export function dragRegion(kind: DragRegion): Record<typeof DRAG_REGION_ATTRIBUTE, DragRegion> {
  return { [DRAG_REGION_ATTRIBUTE]: kind };
}

/** Whether a press on this element moves the window: the nearest marked ancestor decides. */
function isInDragRegion(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  const marked = target.closest(`[${DRAG_REGION_ATTRIBUTE}]`);
  return marked?.getAttribute(DRAG_REGION_ATTRIBUTE) === "deep";
}

function onMouseDown(event: MouseEvent): void {
  if (event.button !== 0 || !isInDragRegion(event.target)) return;
  event.preventDefault();
  // A double press maximises or restores the window; a single one starts moving it.
  const command = event.detail === 2 ? "plugin:window|internal_toggle_maximize" : "plugin:window|start_dragging";
  // A window manager that refuses to move or maximise leaves the window as it is; there is nothing to tell.
  invoke(command).catch(() => {});
}

/** Makes the marked regions move the window; returns the function that stops it. */
export function installDragRegions(doc: Document = document): () => void {
  doc.addEventListener("mousedown", onMouseDown);
  return () => doc.removeEventListener("mousedown", onMouseDown);
}
