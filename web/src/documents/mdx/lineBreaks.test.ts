import { describe, expect, it } from "vitest";
import { collapseLineBreaks, expandLineBreaks } from "./lineBreaks";

describe("line breaks of a one-line property text", () => {
  it.each([
    ["Line one\\nLine two", "Line one\nLine two"],
    ["**Why**\\n\\nBecause", "**Why**\n\nBecause"],
    ["plain", "plain"],
    ["Gradient $\\nabla f$\\nthen $x \\neq y$", "Gradient $\\nabla f$\nthen $x \\neq y$"],
    ["$$\\nabla \\cdot E$$\\nDone", "$$\\nabla \\cdot E$$\nDone"],
    ["Costs \\$5\\nor \\$6", "Costs \\$5\nor \\$6"],
    ["An open $ sign\\nbreaks", "An open $ sign\nbreaks"],
  ])("%s is read as its lines and written back the same", (stored, markdown) => {
    expect(expandLineBreaks(stored)).toBe(markdown);
    expect(collapseLineBreaks(markdown)).toBe(stored);
  });

  it("drops trailing line breaks and turns a break inside math into a blank", () => {
    expect(collapseLineBreaks("Answer\n\n")).toBe("Answer");
    expect(collapseLineBreaks("$$\n\\nabla f\n$$")).toBe("$$ \\nabla f $$");
  });
});
