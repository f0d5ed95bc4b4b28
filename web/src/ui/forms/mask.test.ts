import { describe, expect, it } from "vitest";
import { applyMask, maskHasTokens } from "./mask";

describe("masks", () => {
  it.each([
    ["999.999.999-99", "12345678901", "123.456.789-01", "12345678901"],
    ["999.999.999-99", "123.45", "123.45", "12345"],
    ["999.999.999-99", "1234567890123", "123.456.789-01", "12345678901"],
    ["999-999", "ab1c2", "12", "12"],
    ["(99) 9999", "1", "(1", "1"],
    ["AA-99", "x1y22", "xy-22", "xy22"],
    ["SSS", "a_1b", "a1b", "a1b"],
    ["99/9999", "", "", ""],
  ])("%s formats %j as %j (unmasked %j)", (mask, typed, masked, unmasked) => {
    expect(applyMask(typed, mask)).toEqual({ masked, unmasked });
  });

  it("leaves text alone under a prefix mask", () => {
    expect(maskHasTokens("$")).toBe(false);
    expect(applyMask("12 apples", "$")).toEqual({ masked: "12 apples", unmasked: "12 apples" });
  });
});
