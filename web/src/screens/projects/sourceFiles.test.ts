import { describe, expect, it } from "vitest";
import { sourceFileType } from "./sourceFiles";

describe("source files", () => {
  it.each([
    { name: "brief.pdf", type: "application/pdf", expected: "application/pdf" },
    { name: "notes.txt", type: "text/plain", expected: "text/plain" },
    { name: "notes.md", type: "text/markdown", expected: "text/markdown" },
    { name: "notes.md", type: "", expected: "text/markdown" },
    { name: "NOTES.MD", type: "text/x-markdown", expected: "text/markdown" },
    { name: "notes.markdown", type: "application/octet-stream", expected: "text/markdown" },
    { name: "photo.png", type: "image/png", expected: null },
    { name: "photo.md", type: "image/png", expected: null },
    { name: "notes", type: "", expected: null },
  ])("$name ($type) is sent as $expected", ({ name, type, expected }) => {
    expect(sourceFileType({ name, type })).toBe(expected);
  });
});
