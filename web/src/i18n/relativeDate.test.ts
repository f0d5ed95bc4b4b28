import { describe, expect, it } from "vitest";
import { relativeDate } from "./relativeDate";

// Local times, so the table holds in any time zone.
const now = new Date(2026, 5, 15, 18, 0);
const hoursAgo = (hours: number) => new Date(now.getTime() - hours * 3_600_000);

describe("relativeDate", () => {
  it.each([
    ["3 hours ago with time", hoursAgo(3), true, "3:00 PM"],
    ["3 hours ago without time", hoursAgo(3), false, "15 Jun"],
    ["11 hours 59 minutes ahead with time", hoursAgo(-11.99), true, "5:59 AM"],
    ["12 hours ago with time", hoursAgo(12), true, "15 Jun"],
    ["two months ago", new Date(2026, 3, 10, 8, 0), true, "10 Apr"],
    ["4,380 hours ago", hoursAgo(4_380), false, "15 Dec"],
    ["4,381 hours ago", hoursAgo(4_381), false, "12/15/2025"],
    ["a year ahead", new Date(2027, 5, 15, 18, 0), true, "06/15/2027"],
  ])("%s", (_, date, withTime, text) => {
    expect(relativeDate(date, now, withTime)).toBe(text);
  });
});
