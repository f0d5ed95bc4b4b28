import { describe, expect, it } from "vitest";
import { bytesToBase64, EXPORT_FORMATS, exportFileName, exportFileStem } from "./exportFile";

const pdf = EXPORT_FORMATS.find((entry) => entry.format === "PDF")!;
const markdown = EXPORT_FORMATS.find((entry) => entry.format === "MARKDOWN")!;

describe("exportFileStem", () => {
  const astral = "\u{1F600}";
  it.each([
    ["the slug first", { slug: "my-notes", name: "My Notes" }, "my-notes"],
    ["the name without a slug", { slug: "", name: "Q3: plan/notes?" }, "Q3_ plan_notes_"],
    ["every forbidden character", { name: 'a/b\\c:d*e?f"g<h>i|j' }, "a_b_c_d_e_f_g_h_i_j"],
    ["control characters dropped, DEL kept", { name: "a\u0000b\u001fc\u007fd" }, "abc\u007fd"],
    ["neither slug nor name", { slug: null, name: null }, "doc"],
    ["only dots", { name: "...." }, "doc"],
    ["only blanks", { name: " \t\u00a0\u2028 " }, "doc"],
    ["blanks around", { name: "  report\n" }, "report"],
    ["end dots stripped, the uncovered blank kept", { name: ". x" }, " x"],
    ["trailing dots", { name: "draft..." }, "draft"],
    ["reserved CON", { name: "CON" }, "doc"],
    ["reserved with an extension", { name: "con.backup" }, "doc"],
    ["reserved Lpt5", { name: "Lpt5" }, "doc"],
    ["reserved nul in lower case", { name: "nul" }, "doc"],
    ["com0 is no device", { name: "com0" }, "com0"],
    ["a longer word stays", { name: "console" }, "console"],
    ["cut at 120 code points with an astral one", { name: `${astral}${"a".repeat(130)}` }, `${astral}${"a".repeat(119)}`],
    ["cut, trimmed, then stripped of end dots", { name: `${"b".repeat(117)}.. tail` }, "b".repeat(117)],
    ["the blank a dot run uncovers stays", { name: `${"b".repeat(117)} ..tail` }, `${"b".repeat(117)} `],
  ])("%s", (_, doc, stem) => {
    expect(exportFileStem(doc)).toBe(stem);
  });

  it("adds the format's extension", () => {
    expect(exportFileName({ slug: "my-notes" }, pdf)).toBe("my-notes.pdf");
    expect(exportFileName({ name: "Q3: plan/notes?" }, markdown)).toBe("Q3_ plan_notes_.md");
    expect(exportFileName({ name: "CON" }, EXPORT_FORMATS[1]!)).toBe("doc.html");
  });
});

describe("bytesToBase64", () => {
  it("round-trips every byte value", () => {
    const bytes = Uint8Array.from({ length: 256 }, (_, index) => index);
    const encoded = bytesToBase64(bytes);
    expect(encoded).toBe(Buffer.from(bytes).toString("base64"));
    expect([...Buffer.from(encoded, "base64")]).toEqual([...bytes]);
  });

  it("encodes more than one chunk the same as in one piece", () => {
    const bytes = Uint8Array.from({ length: 0x8000 * 2 + 7 }, (_, index) => (index * 31) % 256);
    expect(bytesToBase64(bytes)).toBe(Buffer.from(bytes).toString("base64"));
  });

  it.each([
    [[], ""],
    [[0x66], "Zg=="],
    [[0x66, 0x6f], "Zm8="],
    [[0x66, 0x6f, 0x6f], "Zm9v"],
  ])("pads %j as %s", (bytes, text) => {
    expect(bytesToBase64(Uint8Array.from(bytes))).toBe(text);
  });
});
