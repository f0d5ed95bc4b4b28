import { describe, expect, it } from "vitest";
import { parseCsv } from "./csv";

describe("CSV sources", () => {
  it.each<[string, string, Record<string, string>[]]>([
    ["a header and rows", "name,score\nAda,3\nBo,5", [{ name: "Ada", score: "3" }, { name: "Bo", score: "5" }]],
    ["an empty second header cell", "name,,kind\nAda,3,x", [{ name: "Ada", column2: "3", kind: "x" }]],
    ["trimmed header cells", "  name , score \nAda,3", [{ name: "Ada", score: "3" }]],
    ["a line of only commas", "a,b\n1,2\n,,\n3,4", [{ a: "1", b: "2" }, { a: "3", b: "4" }]],
    ["a blank line", "a,b\n1,2\n\n3,4", [{ a: "1", b: "2" }, { a: "3", b: "4" }]],
    ["CR LF and lone CR endings", "a,b\r\n1,2\r3,4", [{ a: "1", b: "2" }, { a: "3", b: "4" }]],
    ["quoted commas and line breaks", 'city,note\n"Lisbon, PT","two\nlines"', [{ city: "Lisbon, PT", note: "two\nlines" }]],
    ["doubled quotes inside quotes", 'q\n"say ""hi"""', [{ q: 'say "hi"' }]],
    ["missing cells", "a,b,c\n1", [{ a: "1", b: "", c: "" }]],
    ["surrounding white space of the text", "\n\n  a,b\n1,2\n\n", [{ a: "1", b: "2" }]],
    ["cells keep their own spaces", "a,b\n  x  ,y", [{ a: "  x  ", b: "y" }]],
    ["only a header", "a,b", []],
    ["nothing", "   ", []],
  ])("reads %s", (_case, text, rows) => {
    expect(parseCsv(text)).toEqual(rows);
  });
});
