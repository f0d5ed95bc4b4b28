import { describe, expect, it } from "vitest";
import { simpleDate } from "./simpleDate";

describe("simpleDate", () => {
  const now = new Date(2026, 5, 15, 18, 0);
  it.each([
    [new Date(2026, 5, 15, 9, 30), "9:30 AM"],
    [new Date(2026, 5, 15, 6, 0), "6:00 AM"],
    [new Date(2026, 5, 15, 5, 59), "15 Jun"],
    [new Date(2026, 0, 2, 12, 0), "2 Jan"],
    [new Date(2025, 11, 10, 12, 0), "12/10/2025"],
    [new Date(2025, 11, 20, 12, 0), "20 Dec"],
    [new Date(2026, 5, 16, 3, 0), "3:00 AM"],
  ])("shows %s as %j", (date, shown) => {
    expect(simpleDate(date, now)).toBe(shown);
  });

  it("shows nothing for a text that is no date", () => {
    expect(simpleDate("soon", now)).toBe("");
  });
});
