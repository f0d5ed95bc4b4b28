import { describe, expect, it } from "vitest";
import {
  formulaInputs,
  insertReference,
  nearestSegment,
  normaliseTokens,
  propertiesToTokens,
  queryBefore,
  suggestionsFor,
  tokensToProperties,
  writeIsDeferred,
  type FormulaToken,
} from "./formulaTokens";

const t = (value: string, role: "prefix" | "formula" | "suffix" = "formula"): FormulaToken => ({ type: "text", value, role });
const v = (value: string): FormulaToken => ({ type: "variable", value });
const inputs = formulaInputs(["price", "tax", { name: "qty", label: "Quantity" }, { label: "nameless" }]);
const names = inputs.map((input) => input.name);

describe("formula line tokens", () => {
  it("reads the editor's inputs as names with labels", () => {
    expect(inputs).toEqual([
      { name: "price", label: "price" },
      { name: "tax", label: "tax" },
      { name: "qty", label: "Quantity" },
    ]);
  });

  it.each<[string, { prefix: string; formula: string; suffix: string }, FormulaToken[]]>([
    ["a result with prefix and suffix", { prefix: "Total: $ ", formula: "price + tax", suffix: " each" }, [t("Total: $ ", "prefix"), v("price"), t(" + "), v("tax"), t(" each", "suffix")]],
    ["names inside longer words", { prefix: "", formula: "unitprice + price_2", suffix: "" }, [t("unitprice + price_2")]],
    ["an empty formula", { prefix: "", formula: "", suffix: "" }, [t("")]],
  ])("%s", (_, parts, tokens) => {
    expect(propertiesToTokens(parts, inputs)).toEqual(normaliseTokens(tokens));
  });

  it("tries longer names first, so ab+a gives two references", () => {
    const tokens = propertiesToTokens({ prefix: "", formula: "ab+a", suffix: "" }, formulaInputs(["a", "ab"]));
    expect(tokens.filter((token) => token.type === "variable").map((token) => token.value)).toEqual(["ab", "a"]);
  });

  it("keeps a text on each side of every reference and ends with a text", () => {
    expect(normaliseTokens([v("a"), v("b"), t("x"), t("y")])).toEqual([t(""), v("a"), t(""), v("b"), t("xy")]);
    expect(normaliseTokens([])).toEqual([t("")]);
  });

  it.each([
    ["Total: $ price + tax each", { prefix: "Total: $ ", formula: "price + tax", suffix: " each" }],
    ["(price + 2) * qty", { prefix: "", formula: "(price + 2) * qty", suffix: "" }],
    ["Cost 2 * price", { prefix: "Cost ", formula: "2 * price", suffix: "" }],
    ["price * 3 units", { prefix: "", formula: "price * 3 ", suffix: "units" }],
    ["40 + 2", { prefix: "", formula: "40 + 2", suffix: "" }],
    // Not an operator of the evaluator, so it stays text around the formula.
    ["price ^ 2", { prefix: "", formula: "price", suffix: " ^ 2" }],
  ])("typing %s writes the parts", (typed, parts) => {
    expect(tokensToProperties([t(typed)], names)).toEqual(parts);
  });

  it("waits for a pause in typing before writing a long line or one with many inputs", () => {
    expect(writeIsDeferred(25, "price")).toBe(true);
    expect(writeIsDeferred(3, "x".repeat(160))).toBe(true);
    expect(writeIsDeferred(19, "x".repeat(159))).toBe(false);
  });

  it("keeps the roles a line already has", () => {
    expect(tokensToProperties([t("Sum ", "prefix"), v("price"), t(" + 1"), t(" €", "suffix")], names)).toEqual({ prefix: "Sum ", formula: "price + 1", suffix: " €" });
  });
});

describe("suggestions at the caret", () => {
  const many = formulaInputs([{ name: "price", label: "Price" }, { name: "priority", label: "Priority" }, { name: "tax", label: "Tax" }]);

  it.each([
    ["pr", 2, "pr"],
    ["1+pr", 4, "pr"],
    ["1 + pr", 6, "pr"],
    ["(price, pr", 10, "pr"],
    ["1 + ", 4, null],
    ["price", 3, "pri"],
  ])("in %s at %i the query is %s", (value, caret, query) => {
    expect(queryBefore(value, caret)?.query ?? null).toBe(query);
  });

  it("offers the inputs whose label holds the query", () => {
    expect(suggestionsFor("pr", many).map((input) => input.name)).toEqual(["price", "priority"]);
    expect(suggestionsFor("AX", many).map((input) => input.name)).toEqual(["tax"]);
    const lots = formulaInputs(Array.from({ length: 12 }, (_, index) => `item${index}`));
    expect(suggestionsFor("item", lots)).toHaveLength(8);
  });

  it("puts the chosen reference in place of the query", () => {
    const line = [t("1 + pr")];
    expect(insertReference(line, 0, 4, 6, "price")).toEqual([t("1 + "), v("price"), t("")]);
  });

  it("puts the caret by the nearest segment, rows before columns", () => {
    const boxes = [
      { left: 0, right: 40, top: 0, bottom: 20 },
      { left: 50, right: 90, top: 0, bottom: 20 },
      { left: 0, right: 40, top: 24, bottom: 44 },
    ];
    expect(nearestSegment(boxes, 200, 10)).toEqual({ index: 1, after: true });
    expect(nearestSegment(boxes, 52, 10)).toEqual({ index: 1, after: false });
    expect(nearestSegment(boxes, 300, 30)).toEqual({ index: 2, after: true });
    expect(nearestSegment([], 0, 0)).toBeNull();
  });
});
