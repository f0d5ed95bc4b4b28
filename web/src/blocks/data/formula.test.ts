import { describe, expect, it } from "vitest";
import { evaluateFormula, formatFormulaResult, parseFormula } from "./formula";

const shown = (formula: unknown, values: Record<string, unknown> = {}) => formatFormulaResult(evaluateFormula(formula, values)) ?? "—";

describe("Result formulas", () => {
  it.each<[string, Record<string, unknown>, string]>([
    ["10 / 4", {}, "2.5"],
    ["1 / 3", {}, "0.33"],
    ["2 / 3", {}, "0.67"],
    ["2 ** 3 * 2", {}, "16"],
    ["2 * 3 ** 2", {}, "36"],
    ["2 + 3 * 4", {}, "14"],
    ["(2 + 3) * 4", {}, "20"],
    ["10 - 4 - 3", {}, "3"],
    ["7 % 4", {}, "3"],
    ["-2 ** 2", {}, "4"],
    ["3 - -2", {}, "5"],
    [".5 + 1", {}, "1.5"],
    ["  1\t+\n2  ", {}, "3"],
    ["1.005 * 1", {}, "1"],
    ["4 / 0", {}, "—"],
    ["0 / 0", {}, "—"],
    ["5 % 0", {}, "—"],
    ["unknown + 1", {}, "1"],
    ["slices / 8", { slices: 3 }, "0.38"],
    ["price * quantity", { price: "2.5", quantity: 4 }, "10"],
    ["Unit price * 2", { "Unit price": 3, Unit: 100 }, "6"],
    ["Slices + 1", { slices: 2 }, "3"],
    ["a_1 + b2", { a_1: 1, b2: 2 }, "3"],
    ["empty + blank + word + flag", { empty: "", blank: null, word: "ten", flag: true }, "0"],
    ["1 +", {}, "—"],
    ["(1 + 2", {}, "—"],
    ["1 2", {}, "—"],
    ["2 $ 3", {}, "—"],
    ["--2", {}, "—"],
    ["", {}, "—"],
  ])("%s over %j shows %s", (formula, values, expected) => {
    expect(shown(formula, values)).toBe(expected);
  });

  it("shows nothing but the dash for a formula that is not text", () => {
    expect(shown(undefined)).toBe("—");
    expect(shown(42)).toBe("—");
  });

  it("reads a value name with spaces only when the next character ends the name", () => {
    const parsed = parseFormula("total cost2 + total cost", ["total cost"]);
    expect(parsed.ok).toBe(false);
    expect(parseFormula("total cost + 1", ["total cost", "total"])).toEqual({
      ok: true,
      node: { kind: "binary", operator: "+", left: { kind: "identifier", name: "total cost" }, right: { kind: "number", value: 1 } },
    });
  });

  it("tells where a formula stops making sense", () => {
    expect(parseFormula("1 + * 2")).toEqual({ ok: false, error: 'Unexpected character "*"', position: 4 });
    expect(parseFormula("(1")).toEqual({ ok: false, error: 'Expected ")"', position: 2 });
  });
});
