import { describe, expect, it } from "vitest";
import { draggedPanelWidth, steppedPanelWidth } from "./panelWidth";

describe("side panel width", () => {
  it.each([
    ["left by 60 widens", 340, 1000, 940, 400],
    ["right by 40 narrows", 340, 1000, 1040, 300],
    ["far left stops at the maximum", 340, 1000, 500, 520],
    ["between the close line and the minimum holds the minimum", 340, 1000, 1150, 260],
    ["at the close line still resizes", 340, 1000, 1160, 260],
    ["below the close line closes", 340, 1000, 1161, null],
  ])("dragging: %s", (_name, start, startX, pointerX, width) => {
    expect(draggedPanelWidth(start, startX, pointerX)).toBe(width);
  });

  it.each([
    ["Arrow Left widens", 340, "ArrowLeft", 356],
    ["Arrow Left stops at the maximum", 512, "ArrowLeft", 520],
    ["Arrow Right narrows", 340, "ArrowRight", 324],
    ["Arrow Right to the minimum", 276, "ArrowRight", 260],
    ["Arrow Right below the minimum closes", 260, "ArrowRight", null],
    ["other keys do nothing", 340, "ArrowUp", undefined],
  ])("keyboard: %s", (_name, width, key, next) => {
    expect(steppedPanelWidth(width, key)).toBe(next);
  });
});
