// Moving one item among its siblings, as frames, child rows and outline rows do.

/**
 * The list with the item at `from` placed at `index` of the list without it (before the sibling now at that
 * index, or after the last one); null when the index is outside the list or is the item's own place.
 */
export function moveToIndex<T>(items: readonly T[], from: number, index: number): T[] | null {
  if (from < 0 || from >= items.length || !Number.isInteger(index) || index < 0 || index > items.length - 1 || index === from) return null;
  const rest = items.filter((_, position) => position !== from);
  return [...rest.slice(0, index), items[from], ...rest.slice(index)];
}

/** The list with the item at `from` moved by a signed number of places, stopping at the ends. */
export function moveBySteps<T>(items: readonly T[], from: number, steps: number): T[] | null {
  return moveToIndex(items, from, Math.min(items.length - 1, Math.max(0, from + steps)));
}

/** The pointer's step distance for a frame of a given height: 0.6 of it, from 32 to 96; 48 when unknown. */
export function dragStepDistance(height: number | null | undefined): number {
  if (!height || !Number.isFinite(height)) return 48;
  return Math.min(96, Math.max(32, 0.6 * height));
}

/** The drop index: how many other items have their centre at or before the pointer. */
export function dropIndex(centres: readonly number[], pointer: number): number {
  return centres.filter((centre) => centre <= pointer).length;
}

export interface Box {
  top: number;
  left: number;
  bottom: number;
  right: number;
}

/** Thickness of the drop line. */
const LINE = 2;

/**
 * Where the drop line stands for a drop index: across all the targets, on the leading edge of the target at that
 * index, or on the trailing edge of the last one.
 */
export function dropLine(targets: readonly Box[], index: number, axis: "x" | "y"): Box {
  const before = index < targets.length;
  const edgeBox = targets[before ? index : targets.length - 1];
  if (axis === "y") {
    const left = Math.min(...targets.map((box) => box.left));
    const right = Math.max(...targets.map((box) => box.right));
    const edge = before ? edgeBox.top : edgeBox.bottom;
    return { top: edge - LINE / 2, bottom: edge + LINE / 2, left, right };
  }
  const top = Math.min(...targets.map((box) => box.top));
  const bottom = Math.max(...targets.map((box) => box.bottom));
  const edge = before ? edgeBox.left : edgeBox.right;
  return { left: edge - LINE / 2, right: edge + LINE / 2, top, bottom };
}
