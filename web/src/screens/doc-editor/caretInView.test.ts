import { describe, expect, it } from "vitest";
import { caretScrollDelta } from "./caretInView";

describe("caretScrollDelta", () => {
  const band = { top: 100, bottom: 700 };
  it.each([
    ["a line well inside the band stays", { top: 300, bottom: 325 }, 0],
    ["a line just inside the margins stays", { top: 112, bottom: 688 }, 0],
    ["a line under the pinned toolbar comes up above it", { top: 690, bottom: 715 }, 715 - 688],
    ["a line far below comes up to the band's bottom", { top: 2000, bottom: 2025 }, 2025 - 688],
    ["a line above the band comes down to its top", { top: 40, bottom: 65 }, 40 - 112],
    ["a line taller than the band is brought to its top", { top: 300, bottom: 1300 }, 300 - 112],
  ])("%s", (_, caret, delta) => {
    expect(caretScrollDelta(caret, band)).toBe(delta);
  });
});
