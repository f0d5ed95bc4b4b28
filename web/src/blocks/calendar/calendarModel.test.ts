import { afterEach, describe, expect, it } from "vitest";
import { calendarZone, eventTimeText, monthGrid, moveStart, overlaps, switchEventType, validateCalendarEvent, wallClockToIso, zoneLabel, type CalendarEvent } from "./calendarModel";

const allDay = (start: string, end: string): CalendarEvent => ({ title: "Camp", description: "", location: "", allDay: true, start, end });
const timed = (start: string, end: string): CalendarEvent => ({ title: "Call", description: "", location: "", allDay: false, start, end });
const valid = { title: " Lunch ", allDay: false, start: "2027-05-03T12:00Z", end: "2027-05-03T13:00:30+01:00" };

describe("validateCalendarEvent", () => {
  it.each([
    ["no object", "lunch", "Invalid calendar event"],
    ["a blank title", { ...valid, title: "   " }, "Event title must contain 1–200 characters"],
    ["a title over 200", { ...valid, title: "t".repeat(201) }, "Event title must contain 1–200 characters"],
    ["a description over 5000", { ...valid, description: "d".repeat(5001) }, "Invalid event description"],
    ["a location that is no text", { ...valid, location: 3 }, "Invalid event location"],
    ["no all-day flag", { ...valid, allDay: "yes" }, "Choose whether the event is all day"],
    ["a blank id", { ...valid, id: " " }, "Invalid event ID"],
    ["an id over 128", { ...valid, id: "i".repeat(129) }, "Invalid event ID"],
    ["a timed start without zone", { ...valid, start: "2027-05-03T12:00" }, "Invalid event start"],
    ["hour 24", { ...valid, start: "2027-05-03T24:00Z" }, "Invalid event start"],
    ["a date that does not exist", { ...valid, allDay: true, start: "2027-02-29", end: "2027-03-01" }, "Invalid event start"],
    ["an all-day end with a time", { ...valid, allDay: true, start: "2027-05-03", end: "2027-05-04T00:00Z" }, "Invalid event end"],
    ["an end before the start", { ...valid, end: "2027-05-03T11:00Z" }, "Event end must be after its start"],
    ["an all-day end on the start", { ...valid, allDay: true, start: "2027-05-03", end: "2027-05-03" }, "Event end must be after its start"],
  ])("refuses %s", (_, value, message) => {
    expect(validateCalendarEvent(value)).toEqual({ event: null, error: message });
  });

  it("keeps the trimmed title, empty texts for missing ones and the given times", () => {
    expect(validateCalendarEvent(valid).event).toEqual({ title: "Lunch", description: "", location: "", allDay: false, start: valid.start, end: valid.end });
  });
});

describe("days an event touches", () => {
  it.each([
    ["an all-day event from the 3rd to the 5th, on the 2nd", allDay("2027-05-03", "2027-05-05"), "2027-05-02", false],
    ["an all-day event from the 3rd to the 5th, on the 3rd", allDay("2027-05-03", "2027-05-05"), "2027-05-03", true],
    ["an all-day event from the 3rd to the 5th, on the 4th", allDay("2027-05-03", "2027-05-05"), "2027-05-04", true],
    ["an all-day event from the 3rd to the 5th, on the 5th", allDay("2027-05-03", "2027-05-05"), "2027-05-05", false],
    ["a timed event ending at midnight, on its day", timed("2027-05-03T22:00Z", "2027-05-04T00:00Z"), "2027-05-03", true],
    ["a timed event ending at midnight, on the next day", timed("2027-05-03T22:00Z", "2027-05-04T00:00Z"), "2027-05-04", false],
  ])("%s", (_, event, day, expected) => {
    const next = `${day.slice(0, 8)}${String(Number(day.slice(8)) + 1).padStart(2, "0")}`;
    expect(overlaps(event, day, next, "UTC")).toBe(expected);
  });

  it("reads timed events in the calendar's zone", () => {
    const late = timed("2027-05-03T23:30Z", "2027-05-04T00:30Z");
    expect(overlaps(late, "2027-05-04", "2027-05-05", "Europe/Lisbon")).toBe(true);
    expect(overlaps(late, "2027-05-03", "2027-05-04", "Europe/Lisbon")).toBe(false);
    expect(eventTimeText(late, "Europe/Lisbon")).toBe("May 4, 00:30 → 01:30");
    expect(eventTimeText(allDay("2027-12-31", "2028-01-02"), "UTC")).toBe("Dec 31, 2027 – Jan 1, 2028 · All day");
  });
});

describe("the calendar's zone", () => {
  const zoneBefore = process.env.TZ;
  afterEach(() => {
    process.env.TZ = zoneBefore;
  });

  it("refuses a wall-clock time the zone skips, whatever the computer's own zone", () => {
    process.env.TZ = "Asia/Tokyo";
    expect(wallClockToIso("2027-03-14T02:30", "America/New_York")).toBeNull();
    expect(wallClockToIso("2027-03-14T03:30", "America/New_York")).toBe("2027-03-14T03:30:00-04:00");
    expect(wallClockToIso("2027-03-14T01:30", "America/New_York")).toBe("2027-03-14T01:30:00-05:00");
    expect(wallClockToIso("2027-11-07T01:30", "America/New_York")).toMatch(/^2027-11-07T01:30:00-0[45]:00$/);
  });

  it("labels the zone by city and offset, and takes UTC for an unknown zone", () => {
    expect(zoneLabel("America/New_York", "2027-01-10")).toBe("New York · UTC-05:00");
    expect(zoneLabel("Asia/Kolkata", "2027-07-10")).toBe("Kolkata · UTC+05:30");
    expect(zoneLabel("UTC", "2027-07-10")).toBe("UTC");
    expect(calendarZone("Mars/Olympus")).toBe("UTC");
  });
});

describe("the event form's dates", () => {
  it("switches the type as the author expects", () => {
    expect(switchEventType({ allDay: false, start: "2027-05-03T09:00", end: "2027-05-04T00:00" }, true)).toEqual({ allDay: true, start: "2027-05-03", end: "2027-05-04" });
    expect(switchEventType({ allDay: false, start: "2027-05-03T09:00", end: "2027-05-03T10:00" }, true)).toEqual({ allDay: true, start: "2027-05-03", end: "2027-05-04" });
    expect(switchEventType({ allDay: true, start: "2027-05-03", end: "2027-05-05" }, false)).toEqual({ allDay: false, start: "2027-05-03T09:00", end: "2027-05-04T10:00" });
  });

  it("moves the end with a start past it, by the previous length", () => {
    expect(moveStart({ allDay: true, start: "2027-05-03", end: "2027-05-05" }, "2027-05-10", "UTC")).toEqual({ allDay: true, start: "2027-05-10", end: "2027-05-12" });
    expect(moveStart({ allDay: true, start: "2027-05-03", end: "2027-05-05" }, "2027-05-04", "UTC")).toEqual({ allDay: true, start: "2027-05-04", end: "2027-05-05" });
    expect(moveStart({ allDay: false, start: "2027-05-03T09:00", end: "2027-05-03T10:30" }, "2027-05-03T11:00", "UTC")).toEqual({ allDay: false, start: "2027-05-03T11:00", end: "2027-05-03T12:30" });
    expect(moveStart({ allDay: true, start: "2027-05-03", end: "2027-05-05" }, "", "UTC")).toBe("Unable to update event dates");
  });
});

it("lays a month out in whole weeks from the Sunday on or before its first day", () => {
  const weeks = monthGrid("2027-05-01");
  expect(weeks[0]![0]).toBe("2027-04-25");
  expect(weeks.at(-1)!.at(-1)).toBe("2027-06-05");
  expect(weeks.every((week) => week.length === 7)).toBe(true);
});
