import { describe, expect, it } from "vitest";
import { errorMessage, errorText } from "./errorText";

describe("errorText", () => {
  it.each([
    ["an error's message", new Error("Not allowed"), "Not allowed"],
    ["the text a native command rejects with", "External URL scheme is not allowed", "External URL scheme is not allowed"],
    ["an error without a message: the fallback", new Error(""), "Try again"],
    ["an empty text: the fallback", "", "Try again"],
    ["nothing: the fallback", undefined, "Try again"],
    ["an object: the fallback, never its JSON", { code: 3 }, "Try again"],
  ])("%s", (_case, error, text) => {
    expect(errorText(error, "Try again")).toBe(text);
  });

  it("without a fallback says what was thrown", () => {
    expect(errorText(42)).toBe("42");
    expect(errorMessage(42)).toBeNull();
  });
});
