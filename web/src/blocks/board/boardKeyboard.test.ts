import { KeyboardCode } from "@dnd-kit/core";
import { describe, expect, it } from "vitest";
import { boardAnnouncements, keyboardTarget, type DropArea } from "./boardKeyboard";

// Two columns side by side: "todo" holds a, b and c; "done" holds d; "later" is empty.
const column = (id: string, left: number): DropArea => ({ id: `column:${id}`, rect: { left, top: 100, width: 280, height: 300 } });
const card = (id: string, left: number, top: number): DropArea => ({ id: `card:${id}`, rect: { left: left + 12, top, width: 256, height: 60 } });
const areas = [column("todo", 0), column("done", 292), column("later", 584), card("a", 0, 140), card("b", 0, 208), card("c", 0, 276), card("d", 292, 140)];
const at = (id: string) => areas.find((area) => area.id === `card:${id}`)!.rect;

describe("moving a lifted card with the arrow keys", () => {
  it.each([
    ["b down onto c", "b", at("b"), KeyboardCode.Down, { x: 12, y: 276 }],
    ["b up onto a", "b", at("b"), KeyboardCode.Up, { x: 12, y: 140 }],
    ["a up: nowhere", "a", at("a"), KeyboardCode.Up, null],
    ["b below c: the free end of its column", "b", at("c"), KeyboardCode.Down, { x: 0, y: 337 }],
    ["the last card down: nowhere", "c", at("c"), KeyboardCode.Down, null],
    ["b right: under d at the end of done", "b", at("b"), KeyboardCode.Right, { x: 292, y: 201 }],
    ["d right: the top of the empty column", "d", at("d"), KeyboardCode.Right, { x: 584, y: 100 }],
    ["b left of the first column: nowhere", "b", at("b"), KeyboardCode.Left, null],
    ["a key that is no arrow", "b", at("b"), "KeyA", null],
  ])("%s", (_case, active, lifted, key, target) => {
    expect(keyboardTarget(key, lifted, areas, `card:${active}`)).toEqual(target);
  });
});

describe("what a screen reader hears while a card moves", () => {
  const { announcements } = boardAnnouncements(
    [
      { id: "a", title: "Tent", description: "", columnId: "todo", position: 0 },
      { id: "b", title: "Train", description: "", columnId: "todo", position: 1 },
    ],
    [{ id: "doing", title: "In progress" }],
  );
  const drag = (active: string, over: string | null) => ({ active: { id: active }, over: over === null ? null : { id: over } }) as never;

  it.each([
    ["card:b", "Over card Train."],
    ["column:doing", "At the end of column In progress."],
    [null, "Not over a place to drop."],
    ["card:a", undefined],
  ])("over %j: %j", (over, said) => {
    expect(announcements.onDragOver(drag("card:a", over))).toBe(said);
  });

  it("names the card when it is picked up, dropped and put back", () => {
    expect(announcements.onDragStart(drag("card:a", null))).toBe("Picked up card Tent.");
    expect(announcements.onDragEnd(drag("card:a", "card:b"))).toBe("Card Tent dropped.");
    expect(announcements.onDragCancel(drag("card:a", null))).toBe("Moving card Tent was cancelled.");
  });
});
