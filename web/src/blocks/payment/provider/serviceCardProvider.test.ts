// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { createServiceCardProvider, formatCardExpiry, formatCardNumber } from "./serviceCardProvider";

describe("card fields of the service's provider", () => {
  it.each([
    ["4242424242424242", "4242 4242 4242 4242"],
    ["4242 42", "4242 42"],
    ["424242424242424299999", "4242 4242 4242 4242 999"],
    ["378282246310005", "3782 822463 10005"],
    ["", ""],
  ])("groups the card number %j as %j", (typed, shown) => {
    expect(formatCardNumber(typed)).toBe(shown);
  });

  it.each([
    ["1", "1"],
    ["12", "12"],
    ["123", "12 / 3"],
    ["1234", "12 / 34"],
    ["12345", "12 / 34"],
    ["4", "04"],
    ["428", "04 / 28"],
    ["12 / ", "12"],
    ["12 / 3", "12 / 3"],
  ])("writes the expiry %j as %j", (typed, shown) => {
    expect(formatCardExpiry(typed)).toBe(shown);
  });

  it("formats as the person types and keeps the caret after the digit just typed", () => {
    const field = createServiceCardProvider("https://service.test").elements().create("cardNumber", { style: { base: {} } } as never);
    const host = document.createElement("div");
    document.body.append(host);
    field.mount(host);
    const input = host.querySelector("input")!;
    input.value = "42424";
    input.setSelectionRange(5, 5);
    input.dispatchEvent(new Event("input"));
    expect([input.value, input.selectionStart]).toEqual(["4242 4", 6]);
    input.value = "4242 4";
    input.setSelectionRange(2, 2);
    input.value = "42x42 4";
    input.setSelectionRange(3, 3);
    input.dispatchEvent(new Event("input"));
    expect([input.value, input.selectionStart]).toEqual(["4242 4", 2]);
  });
});
