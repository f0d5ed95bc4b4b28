import { describe, expect, it } from "vitest";
import { markdownToRichFieldText, richFieldTextToMarkdown } from "./richFieldText";

describe("the one-line text of a rich property", () => {
  it.each([
    ["Line one\\nLine two", "Line one\nLine two"],
    ["**Why**\\n\\nBecause", "**Why**\n\nBecause"],
    ["plain", "plain"],
  ])("%s is read as its lines and written back the same", (stored, markdown) => {
    expect(richFieldTextToMarkdown(stored)).toBe(markdown);
    expect(markdownToRichFieldText(markdown)).toBe(stored);
  });

  it("drops trailing line breaks", () => {
    expect(markdownToRichFieldText("Answer\n\n")).toBe("Answer");
  });
});
