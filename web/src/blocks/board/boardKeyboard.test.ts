import { KeyboardCode } from "@dnd-kit/core";
import { describe, expect, it } from "vitest";
import { keyboardTarget, type DropArea } from "./boardKeyboard";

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
