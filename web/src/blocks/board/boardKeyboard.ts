import { KeyboardCode, type Announcements, type KeyboardCoordinateGetter, type ScreenReaderInstructions, type UniqueIdentifier } from "@dnd-kit/core";
import { __ } from "@/i18n/localisation";
import type { BoardCard, BoardColumn } from "./boardModel";

export const CARD_PREFIX = "card:";
export const COLUMN_PREFIX = "column:";

interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface DropArea {
  id: string;
  rect: Box;
}

const centreX = (box: Box) => box.left + box.width / 2;
const bottom = (box: Box) => box.top + box.height;
const holds = (column: Box, box: Box) => centreX(box) >= column.left && centreX(box) <= column.left + column.width;

/**
 * Where a card lifted with the keyboard goes for one arrow key, as the top-left corner of the lifted card: up and
 * down onto the neighbouring card of its column (down past the last card: the column's free end), left and right
 * to the free end of the neighbouring column. Dropping there is the same drop as with the pointer. Null when
 * there is nowhere to go.
 */
export function keyboardTarget(key: string, lifted: Box, areas: DropArea[], activeId: string): { x: number; y: number } | null {
  const columns = areas.filter((area) => area.id.startsWith(COLUMN_PREFIX)).sort((a, b) => a.rect.left - b.rect.left);
  const cards = areas.filter((area) => area.id.startsWith(CARD_PREFIX) && area.id !== activeId);
  const here = columns.findIndex((column) => holds(column.rect, lifted));
  if (here < 0) return null;
  const cardsIn = (column: Box) => cards.filter((card) => holds(column, card.rect)).sort((a, b) => a.rect.top - b.rect.top);
  const freeEnd = (column: Box) => {
    const last = cardsIn(column).at(-1);
    return { x: column.left, y: last ? bottom(last.rect) + 1 : column.top };
  };
  const column = columns[here]!.rect;
  switch (key) {
    case KeyboardCode.Up: {
      const above = cardsIn(column).filter((card) => card.rect.top < lifted.top - 1).at(-1);
      return above ? { x: above.rect.left, y: above.rect.top } : null;
    }
    case KeyboardCode.Down: {
      const below = cardsIn(column).find((card) => card.rect.top > lifted.top + 1);
      if (below) return { x: below.rect.left, y: below.rect.top };
      const end = freeEnd(column);
      return end.y > lifted.top + 1 ? end : null;
    }
    case KeyboardCode.Left:
    case KeyboardCode.Right: {
      const next = columns[key === KeyboardCode.Left ? here - 1 : here + 1];
      return next ? freeEnd(next.rect) : null;
    }
    default:
      return null;
  }
}

export const boardKeyboardCoordinates: KeyboardCoordinateGetter = (event, { active, context }) => {
  const lifted = context.collisionRect;
  if (!lifted) return undefined;
  const areas: DropArea[] = [];
  for (const container of context.droppableContainers.getEnabled()) {
    const rect = context.droppableRects.get(container.id);
    if (rect) areas.push({ id: String(container.id), rect });
  }
  const target = keyboardTarget(event.code, lifted, areas, String(active));
  if (!target) return undefined;
  event.preventDefault();
  return target;
};

/** What a screen reader says while a card is moved, naming cards and columns by their titles. */
export function boardAnnouncements(cards: BoardCard[], columns: BoardColumn[]): { announcements: Announcements; screenReaderInstructions: ScreenReaderInstructions } {
  const cardTitle = (id: UniqueIdentifier) => cards.find((card) => CARD_PREFIX + card.id === String(id))?.title ?? "";
  const place = (id: UniqueIdentifier | undefined) => {
    const target = String(id ?? "");
    if (target.startsWith(COLUMN_PREFIX)) return __("At the end of column %s.", columns.find((column) => COLUMN_PREFIX + column.id === target)?.title ?? "");
    return target ? __("Over card %s.", cardTitle(target)) : __("Not over a place to drop.");
  };
  return {
    screenReaderInstructions: {
      draggable: __("To move a card, press space or enter on its handle, move it with the arrow keys, press space or enter to drop it or escape to cancel."),
    },
    announcements: {
      onDragStart: ({ active }) => __("Picked up card %s.", cardTitle(active.id)),
      // Over its own place the card has not gone anywhere yet: "picked up" stays the last word.
      onDragOver: ({ active, over }) => (over?.id === active.id ? undefined : place(over?.id)),
      onDragEnd: ({ active }) => __("Card %s dropped.", cardTitle(active.id)),
      onDragCancel: ({ active }) => __("Moving card %s was cancelled.", cardTitle(active.id)),
    },
  };
}
