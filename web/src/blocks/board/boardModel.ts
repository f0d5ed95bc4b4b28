import { __ } from "@/i18n/localisation";

type BoardContributions = "author" | "collaborators" | "all";

export interface BoardColumn {
  id: string;
  title: string;
}

export interface BoardCard {
  id: string;
  title: string;
  description: string;
  columnId: string;
  position: number;
}

interface Board {
  columns: BoardColumn[];
  items: BoardCard[];
  contributions: BoardContributions;
}

export type BoardResult = { board: Board; error: null } | { board: null; error: string };

/** Where a moved card goes: its column and the card it now stands before (null: the end). */
export interface BoardMove {
  kind: "boardItem";
  columnId: string;
  beforeId: string | null;
}

/** Read when a board is laid out, so that a language change applies. */
export const defaultColumns = (): BoardColumn[] => [
  { id: "todo", title: __("To do") },
  { id: "doing", title: __("In progress") },
  { id: "done", title: __("Done") },
];

const CONTRIBUTIONS: BoardContributions[] = ["author", "collaborators", "all"];
export const CARD_TITLE_MAX = 300;
export const CARD_DESCRIPTION_MAX = 10000;

const invalid = (what: string) => `${__("Invalid ")}${what}`;

/** A trimmed non-blank text of at most `max` characters, or null. */
function boundedText(value: unknown, max: number): string | null {
  if (typeof value !== "string") return null;
  const text = value.trim();
  return text !== "" && text.length <= max ? text : null;
}

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);

/** A card's own fields, checked against the board's columns; the message of the first rule it breaks otherwise. */
export function validateCardFields(fields: { title?: unknown; description?: unknown; columnId?: unknown }, columns: BoardColumn[]): { title: string; description: string; columnId: string } | string {
  if (!columns.some((column) => column.id === fields.columnId)) return __("Board column no longer exists");
  const title = boundedText(fields.title, CARD_TITLE_MAX);
  if (title === null) return invalid(__("card title"));
  const description = fields.description ?? "";
  if (typeof description !== "string" || description.length > CARD_DESCRIPTION_MAX) return __("Invalid card description");
  return { title, description, columnId: fields.columnId as string };
}

function validateColumns(value: unknown): BoardColumn[] | string {
  const columns = value === undefined ? defaultColumns() : value;
  if (!Array.isArray(columns) || columns.length < 1 || columns.length > 50) return __("A board needs between 1 and 50 columns");
  const result: BoardColumn[] = [];
  for (const column of columns) {
    const id = isRecord(column) ? boundedText(column.id, 100) : null;
    if (id === null) return invalid(__("column ID"));
    if (result.some((other) => other.id === id)) return __("Duplicate column ID");
    const title = boundedText((column as Record<string, unknown>).title, 200);
    if (title === null) return invalid(__("column title"));
    result.push({ id, title });
  }
  return result;
}

function validateItems(value: unknown, columns: BoardColumn[]): BoardCard[] | string {
  const items = value ?? [];
  if (!Array.isArray(items)) return __("Invalid initial cards");
  const result: BoardCard[] = [];
  for (const item of items) {
    const id = isRecord(item) ? boundedText(item.id, 100) : null;
    if (id === null) return invalid(__("card ID"));
    if (result.some((other) => other.id === id)) return __("Duplicate initial card ID");
    const columnId = typeof item.columnId === "string" ? item.columnId.trim() : item.columnId;
    const fields = validateCardFields({ ...item, columnId }, columns);
    if (typeof fields === "string") return fields;
    result.push({ id, ...fields, position: result.length });
  }
  return result;
}

/** The board the author wrote, or the message of the first rule it breaks. */
export function validateBoard(props: { columns?: unknown; items?: unknown; contributions?: unknown }): BoardResult {
  const columns = validateColumns(props.columns);
  if (typeof columns === "string") return { board: null, error: columns };
  const contributions = props.contributions ?? "author";
  if (!CONTRIBUTIONS.includes(contributions as BoardContributions)) return { board: null, error: __("Invalid board contribution setting") };
  const items = validateItems(props.items, columns);
  if (typeof items === "string") return { board: null, error: items };
  return { board: { columns, items, contributions: contributions as BoardContributions }, error: null };
}

/** The loaded cards of a board, sorted by position and then id; other kinds and broken cards are left out. */
export function boardCardsOf(items: { id: string; content: Record<string, unknown> }[]): BoardCard[] {
  return items
    .filter((item) => item.content.kind === "boardItem")
    .map(({ id, content }) => ({
      id,
      title: typeof content.title === "string" ? content.title : "",
      description: typeof content.description === "string" ? content.description : "",
      columnId: typeof content.columnId === "string" ? content.columnId : "",
      position: typeof content.position === "number" ? content.position : 0,
    }))
    .sort((a, b) => a.position - b.position || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
}

export interface BoardRights {
  preview: boolean;
  hasDocument: boolean;
  signedIn: boolean;
  hasBlockId: boolean;
  loaded: boolean;
  isOwner: boolean;
  canManage: boolean;
  contributions: BoardContributions;
}

/** Whether the viewer may add, edit, move and delete cards. */
export function boardEditable(rights: BoardRights): boolean {
  if (rights.preview || !rights.hasDocument || !rights.signedIn || !rights.hasBlockId || !rights.loaded) return false;
  return rights.isOwner || rights.contributions === "all" || (rights.contributions === "collaborators" && rights.canManage);
}

const move = (columnId: string, beforeId: string | null): BoardMove => ({ kind: "boardItem", columnId, beforeId });

const inColumn = (cards: BoardCard[], columnId: string) => cards.filter((card) => card.columnId === columnId);

/** Dropping `cardId` on a card or on a column's free area; null when nothing would change. */
export function dropMove(cards: BoardCard[], cardId: string, target: { cardId: string } | { columnId: string }): BoardMove | null {
  const dragged = cards.find((card) => card.id === cardId);
  if (!dragged) return null;
  if ("columnId" in target) {
    const column = inColumn(cards, target.columnId);
    if (column[column.length - 1]?.id === cardId) return null;
    return move(target.columnId, null);
  }
  const over = cards.find((card) => card.id === target.cardId);
  if (!over || over.id === cardId) return null;
  const column = inColumn(cards, over.columnId);
  const from = column.findIndex((card) => card.id === cardId);
  const to = column.findIndex((card) => card.id === over.id);
  // Moving down within a column lands after the card dropped on, as the card was lifted out above it.
  if (from >= 0 && from < to) return move(over.columnId, column[to + 1]?.id ?? null);
  return move(over.columnId, over.id);
}

/** One place up or down within the card's column; null at the ends. */
export function stepMove(cards: BoardCard[], cardId: string, direction: "up" | "down"): BoardMove | null {
  const card = cards.find((entry) => entry.id === cardId);
  if (!card) return null;
  const column = inColumn(cards, card.columnId);
  const index = column.findIndex((entry) => entry.id === cardId);
  if (direction === "up") return index > 0 ? move(card.columnId, column[index - 1]!.id) : null;
  if (index >= column.length - 1) return null;
  return move(card.columnId, column[index + 2]?.id ?? null);
}

/** Cards as the board shows them: a card whose column was removed shows in the first column, where it can be moved on. */
export function placeCards<C extends { columnId: string }>(cards: C[], columns: BoardColumn[]): C[] {
  const first = columns[0]?.id;
  if (first === undefined) return cards;
  const known = new Set(columns.map((column) => column.id));
  return cards.map((card) => (known.has(card.columnId) ? card : { ...card, columnId: first }));
}

/**
 * A board without the column at `index`: its initial cards move to the first column left, so none is hidden.
 * Null when it is the only column.
 */
export function removeBoardColumn<C extends { columnId: string }>(columns: BoardColumn[], cards: C[], index: number): { columns: BoardColumn[]; cards: C[] } | null {
  if (columns.length <= 1 || index < 0 || index >= columns.length) return null;
  const left = columns.filter((_, at) => at !== index);
  return { columns: left, cards: placeCards(cards, left) };
}
