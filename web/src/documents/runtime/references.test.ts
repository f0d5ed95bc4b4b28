import { describe, expect, it } from "vitest";
import {
  formatInputReferenceValue,
  getInteractionComponentId,
  getMdxReferenceLookupKeys,
  getMdxReferenceResolutionOptions,
  hashReferenceText,
  resolveMdxReferenceEntries,
  resolveProjectedMdxReferenceValue,
  type ReferenceEntry,
} from "./references";

const entry = (key: string, componentName: string, properties: ReferenceEntry["properties"]): ReferenceEntry => ({ key, componentName, properties });

describe("reference names", () => {
  it("numbers equal names and equal titles, keeping explicit ids", () => {
    const resolved = resolveMdxReferenceEntries([
      entry("a", "Submit", { label: "Send" }),
      entry("b", "Submit", { label: "Send" }),
      entry("c", "Question.Open", { prompt: "Send" }),
      entry("d", "Poll", { id: "poll-1", label: "Send" }),
      entry("e", "Board", {}),
      entry("f", "Data", { id: "d1", label: "Sales" }),
    ]);
    expect(resolved.map((item) => item.value)).toEqual(["Send", "Send 2", "Send 3", "poll-1", null, "d1"]);
    expect(resolved.map((item) => item.option?.label ?? null)).toEqual(["Send", "Send 2", "Send 3", "Send 4", null, "Sales"]);
  });

  it("resolves Data by its label before its id, and everything else by its id first", () => {
    const [data] = resolveMdxReferenceEntries([entry("a", "Data", { label: "Sales" })]);
    const [table] = resolveMdxReferenceEntries([entry("b", "Table", { name: "Name|Price" })]);
    expect([data.value, table.value]).toEqual(["Sales", "Name|Price"]);
    expect(table.option).toEqual({ componentName: "Table", label: "Untitled component", value: "Name|Price" });
  });

  it("camel-cases fields known by their label and numbers them among fields only", () => {
    const entries = [
      entry("a", "Input", { label: "First name", name: null }),
      entry("b", "Input", { label: "First name", name: null }),
      entry("c", "Submit", { label: "First name" }),
    ];
    expect(getMdxReferenceResolutionOptions(entries)).toEqual([
      { componentName: "Input", label: "First name", value: "firstName" },
      { componentName: "Input", label: "First name 2", value: "firstName2" },
      { componentName: "Submit", label: "First name", value: "First name" },
    ]);
  });

  it("projects a target into the list by its key, or takes its base value without one", () => {
    const entries = [entry("a", "Submit", { label: "Order" }), entry("b", "Submit", { label: "Order" })];
    expect(resolveProjectedMdxReferenceValue(entries, entry("b", "Submit", { label: "Order" }))).toBe("Order 2");
    expect(resolveProjectedMdxReferenceValue(entries, entry("new", "Submit", { label: "Order" }))).toBe("Order 3");
    expect(resolveProjectedMdxReferenceValue(entries, { componentName: "Submit", properties: { label: "Order" } })).toBe("Order");
  });

  it.each([
    ["First name", ["First name", "firstName"]],
    ["firstName", ["firstName"]],
    ["E-mail address!", ["E-mail address!", "eMailAddress"]],
    ["", []],
  ])("looks %j up under %j", (text, keys) => {
    expect(getMdxReferenceLookupKeys(text)).toEqual(keys);
  });

  it("camel-cases on spaces, punctuation and case changes", () => {
    expect(formatInputReferenceValue("How old are you?")).toBe("howOldAreYou");
    expect(formatInputReferenceValue("Total_amountUSD")).toBe("totalAmountUsd");
  });
});

describe("interaction component ids", () => {
  it("keeps names of up to 36 characters and hashes longer ones", () => {
    const prompt36 = "What is the capital city of France?!";
    const prompt37 = `${prompt36}?`;
    expect(prompt36).toHaveLength(36);
    expect(getInteractionComponentId("Question.Open", prompt36)).toBe(prompt36);
    expect(getInteractionComponentId("Question.Open", prompt37)).toBe(`component_${hashReferenceText(`Question.Open:${prompt37}`)}`);
  });

  it.each([
    // djb2 with exclusive-or, computed by hand: 5381 * 33 ^ 97 = 177604.
    ["a", (177604).toString(36)],
    ["", (5381).toString(36)],
    // The pair contributes its code point (0x1f600), then its low surrogate (0xde00).
    ["😀", ((Math.imul(Math.imul(5381, 33) ^ 0x1f600, 33) ^ 0xde00) >>> 0).toString(36)],
  ])("hashes %j to %s", (text, hash) => {
    expect(hashReferenceText(text)).toBe(hash);
  });

  it("hashes to an unsigned 32-bit number", () => {
    const hash = hashReferenceText("Question.Select:".repeat(20));
    expect(parseInt(hash, 36)).toBeLessThan(2 ** 32);
    expect(parseInt(hash, 36)).toBeGreaterThanOrEqual(0);
  });
});
