import { describe, expect, it } from "vitest";
import { delimitedText, parseCsv, parseDelimited } from "./csv";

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

describe("delimited text", () => {
  it.each<[string, string, string, string[][]]>([
    ["a last line break ends the last record", "a;b\n", ";", [["a", "b"]]],
    ["a last record of one empty quoted cell counts", 'a\n""', ",", [["a"], [""]]],
    ["a delimiter inside quotes stays", '"a\tb"\tc', "\t", [["a\tb", "c"]]],
    ["commas are text between tabs", "1,5\t2", "\t", [["1,5", "2"]]],
  ])("%s", (_case, text, delimiter, records) => {
    expect(parseDelimited(text, delimiter)).toEqual(records);
  });

  it("writes records back so that they read the same", () => {
    const records = [["name", "note"], ['say "hi"', "a,b"], ["two\nlines", ""]];
    const text = delimitedText(records, ",");
    expect(text).toBe('name,note\n"say ""hi""","a,b"\n"two\nlines",');
    expect(parseDelimited(text, ",")).toEqual(records);
  });
});
