import { describe, expect, it } from "vitest";
import { boardEditable, dropMove, placeCards, removeBoardColumn, stepMove, validateBoard, type BoardCard, type BoardRights } from "./boardModel";
import { nextPageOffsets, sessionMismatch } from "./componentItems";

const columns = (count: number) => Array.from({ length: count }, (_, index) => ({ id: `c${index}`, title: `Column ${index}` }));

describe("validateBoard", () => {
  it.each([
    ["51 columns", { columns: columns(51) }, "A board needs between 1 and 50 columns"],
    ["no columns", { columns: [] }, "A board needs between 1 and 50 columns"],
    ["a blank column id", { columns: [{ id: "  ", title: "A" }] }, "Invalid column ID"],
    ["a long column id", { columns: [{ id: "x".repeat(101), title: "A" }] }, "Invalid column ID"],
    ["a duplicate column id after trimming", { columns: [{ id: "a", title: "A" }, { id: " a ", title: "B" }] }, "Duplicate column ID"],
    ["a blank column title", { columns: [{ id: "a", title: " " }] }, "Invalid column title"],
    ["an unknown contribution setting", { contributions: "everyone" }, "Invalid board contribution setting"],
    ["cards that are no list", { items: { id: "x" } }, "Invalid initial cards"],
    ["a card without id", { items: [{ title: "T", columnId: "todo" }] }, "Invalid card ID"],
    ["a duplicate card id", { items: [{ id: "k", title: "T", columnId: "todo" }, { id: "k", title: "U", columnId: "todo" }] }, "Duplicate initial card ID"],
    ["a card in a missing column", { items: [{ id: "k", title: "T", columnId: "later" }] }, "Board column no longer exists"],
    ["a card title over 300", { items: [{ id: "k", title: "t".repeat(301), columnId: "todo" }] }, "Invalid card title"],
    ["a description over 10000", { items: [{ id: "k", title: "T", columnId: "todo", description: "d".repeat(10001) }] }, "Invalid card description"],
    ["a description that is no text", { items: [{ id: "k", title: "T", columnId: "todo", description: 4 }] }, "Invalid card description"],
  ])("refuses %s", (_, props, message) => {
    expect(validateBoard(props)).toEqual({ board: null, error: message });
  });

  it("fills in the three default columns and trims ids and titles", () => {
    const { board } = validateBoard({ items: [{ id: " k ", title: " Tea ", columnId: " doing " }] });
    expect(board?.columns.map((column) => column.id)).toEqual(["todo", "doing", "done"]);
    expect(board?.contributions).toBe("author");
    expect(board?.items).toEqual([{ id: "k", title: "Tea", description: "", columnId: "doing", position: 0 }]);
  });
});

describe("removing a column", () => {
  const columns = [
    { id: "todo", title: "To do" },
    { id: "doing", title: "In progress" },
    { id: "done", title: "Done" },
  ];
  const cards = [
    { id: "a", columnId: "todo" },
    { id: "b", columnId: "doing" },
    { id: "c", columnId: "done" },
    { id: "d", columnId: "doing" },
  ];
  it.each<[string, number, string[] | null, string[] | null]>([
    ["a middle column: its cards go to the first column", 1, ["todo", "done"], ["todo", "todo", "done", "todo"]],
    ["the first column: its cards go to the new first column", 0, ["doing", "done"], ["doing", "doing", "done", "doing"]],
    ["an empty index: nothing", 3, null, null],
  ])("%s", (_name, index, columnIds, cardColumns) => {
    const removed = removeBoardColumn(columns, cards, index);
    expect(removed && { columns: removed.columns.map((column) => column.id), cards: removed.cards.map((card) => card.columnId) }).toEqual(columnIds && { columns: columnIds, cards: cardColumns });
  });

  it("never removes the only column", () => {
    expect(removeBoardColumn([columns[0]!], cards, 0)).toBeNull();
  });

  it("shows live cards of a column removed since in the first column, and leaves the others", () => {
    const live = [{ id: "x", columnId: "gone" }, { id: "y", columnId: "done" }];
    expect(placeCards(live, columns).map((card) => card.columnId)).toEqual(["todo", "done"]);
  });
});

describe("boardEditable", () => {
  const base: BoardRights = { preview: false, hasDocument: true, signedIn: true, hasBlockId: true, loaded: true, isOwner: false, canManage: false, contributions: "author" };
  it.each([
    ["the owner of an author board", { isOwner: true }, true],
    ["a reader of an author board", {}, false],
    ["a manager of an author board", { canManage: true }, false],
    ["a manager of a collaborators board", { contributions: "collaborators", canManage: true }, true],
    ["a reader of a collaborators board", { contributions: "collaborators" }, false],
    ["any reader of an open board", { contributions: "all" }, true],
    ["a signed-out reader of an open board", { contributions: "all", signedIn: false }, false],
    ["the owner in a preview", { isOwner: true, preview: true }, false],
    ["the owner before the cards loaded", { isOwner: true, loaded: false }, false],
    ["the owner of a block without id", { isOwner: true, hasBlockId: false }, false],
    ["the owner without a document", { isOwner: true, hasDocument: false }, false],
  ] as const)("%s: %s", (_, rights, expected) => {
    expect(boardEditable({ ...base, ...rights })).toBe(expected);
  });
});

describe("card moves", () => {
  const card = (id: string, columnId: string, position: number): BoardCard => ({ id, title: id, description: "", columnId, position });
  const cards = [card("a", "todo", 0), card("b", "todo", 1), card("c", "todo", 2), card("d", "done", 0)];

  it.each([
    ["down within a column lands after the card dropped on", "a", { cardId: "b" }, { columnId: "todo", beforeId: "c" }],
    ["down onto the last card goes to the end", "a", { cardId: "c" }, { columnId: "todo", beforeId: null }],
    ["up within a column lands before it", "c", { cardId: "a" }, { columnId: "todo", beforeId: "a" }],
    ["onto a card of another column lands before it", "b", { cardId: "d" }, { columnId: "done", beforeId: "d" }],
    ["onto a column's free area goes to its end", "a", { columnId: "done" }, { columnId: "done", beforeId: null }],
    ["onto itself does nothing", "a", { cardId: "a" }, null],
    ["the last card onto its own column does nothing", "c", { columnId: "todo" }, null],
  ] as const)("dropping %s", (_, id, target, expected) => {
    expect(dropMove(cards, id, target)).toEqual(expected && { kind: "boardItem", ...expected });
  });

  it.each([
    ["a up", "a", "up", null],
    ["b up", "b", "up", { columnId: "todo", beforeId: "a" }],
    ["a down", "a", "down", { columnId: "todo", beforeId: "c" }],
    ["b down", "b", "down", { columnId: "todo", beforeId: null }],
    ["the last card down", "c", "down", null],
    ["a lone card down", "d", "down", null],
  ] as const)("moving %s", (_, id, direction, expected) => {
    expect(stepMove(cards, id, direction)).toEqual(expected && { kind: "boardItem", ...expected });
  });
});

describe("the component item loader", () => {
  const page = (count: number, hasNextPage: boolean) => ({ nodes: Array.from({ length: count }, (_, index) => ({ id: `i${index}` })), hasNextPage, error: null });
  it("starts the next page at the offset plus the page's length and fails on an empty page that claims more", () => {
    expect(nextPageOffsets([])).toEqual({ offsets: [0], error: null });
    expect(nextPageOffsets([page(50, true), page(48, true), page(3, false)])).toEqual({ offsets: [0, 50, 98], error: null });
    expect(nextPageOffsets([page(50, true), page(0, true)])).toEqual({ offsets: [0, 50], error: "Unable to load all component items" });
  });

  it.each([
    ["the same person", "u1", "u1", false, null],
    ["another signed-in person", "u1", "u2", false, "Component session changed. Please retry."],
    ["a viewer though no one is signed in", null, "u2", false, "Component session changed. Please retry."],
    ["a signed-out reader", null, null, false, null],
    ["a missing document", "u1", "u1", true, "Component is no longer available"],
  ])("%s", (_, sub, viewer, missing, expected) => {
    expect(sessionMismatch(sub, viewer, missing)).toBe(expected);
  });
});
