import { afterEach, describe, expect, it } from "vitest";
import { bookingCalendarFile, bookingZone, getBookingSlots } from "./bookingSlots";

// Wednesday 6 January 2027, 08:00 in UTC.
const NOW = new Date("2027-01-06T08:00:00Z");
const wednesdays = (windows: string[][], extra: Record<string, unknown> = {}) => ({ weekly: [{ day: "Wednesday", windows }], ...extra });
const starts = (days: { slots: { start: string }[] }[]) => days.flatMap((day) => day.slots.map((slot) => slot.start));

describe("getBookingSlots", () => {
  it("steps by duration plus buffer while the slot fits its window", () => {
    const days = getBookingSlots({ schedule: wednesdays([["09:00", "10:00"]], { bufferMinutes: 5 }), duration: 25, timezone: "UTC", now: NOW });
    expect(days[0]).toEqual({
      date: "2027-01-06",
      slots: [
        { start: "2027-01-06T09:00:00", end: "2027-01-06T09:25:00", timezone: "UTC", duration: 25 },
        { start: "2027-01-06T09:30:00", end: "2027-01-06T09:55:00", timezone: "UTC", duration: 25 },
      ],
    });
    // Three weeks from today: the 6th, 13th and 20th; the 27th is day 22.
    expect(days.map((day) => day.date)).toEqual(["2027-01-06", "2027-01-13", "2027-01-20"]);
  });

  it("offers nothing when every weekly day is invalid, and Monday to Friday without a weekly list", () => {
    const broken = { weekly: [{ day: "Funday", windows: [["09:00", "10:00"]] }, { day: "monday", windows: [["10:00", "09:00"], ["9:60", "11:00"], ["24:00", "25:00"]] }] };
    expect(getBookingSlots({ schedule: broken, duration: 30, timezone: "UTC", now: NOW })).toEqual([]);
    const days = getBookingSlots({ schedule: { blackoutDates: ["2027-01-07"] }, duration: 60, timezone: "UTC", now: NOW });
    expect(days.map((day) => day.date).slice(0, 4)).toEqual(["2027-01-06", "2027-01-08", "2027-01-11", "2027-01-12"]);
    expect(starts(days.slice(0, 1))).toEqual(["09", "10", "11", "12", "13", "14", "15", "16"].map((hour) => `2027-01-06T${hour}:00:00`));
  });

  it("drops slots that start before now plus the lead time", () => {
    const schedule = wednesdays([["9:00", "12:00"]], { leadMinutes: 120 });
    expect(starts(getBookingSlots({ schedule, duration: 60, timezone: "UTC", now: NOW })).slice(0, 2)).toEqual(["2027-01-06T10:00:00", "2027-01-06T11:00:00"]);
  });

  const zoneBefore = process.env.TZ;
  afterEach(() => {
    process.env.TZ = zoneBefore;
  });

  it("reads today and now in the booking's zone, not the reader's", () => {
    process.env.TZ = "Pacific/Honolulu";
    // 08:00 UTC is 22:00 on the 5th in Honolulu but 17:00 on the 6th in Tokyo: the Tokyo window of the 6th is over.
    const days = getBookingSlots({ schedule: wednesdays([["09:00", "18:00"]]), duration: 60, timezone: "Asia/Tokyo", now: NOW });
    expect(starts(days).slice(0, 2)).toEqual(["2027-01-06T17:00:00", "2027-01-13T09:00:00"]);
  });

  it("skips a start that the zone's clock jumps over", () => {
    const sunday = { weekly: [{ day: "sunday", windows: [["01:00", "04:00"]] }] };
    const days = getBookingSlots({ schedule: sunday, duration: 60, timezone: "America/New_York", now: new Date("2027-03-10T12:00:00Z") });
    expect(days.find((day) => day.date === "2027-03-14")?.slots.map((slot) => slot.start)).toEqual(["2027-03-14T01:00:00", "2027-03-14T03:00:00"]);
  });
});

describe("the calendar file", () => {
  it("writes the escaped label and the zone's times", () => {
    const slot = { start: "2027-01-06T09:30:00", end: "2027-01-06T09:55:00", timezone: "Europe/Lisbon", duration: 25 };
    expect(bookingCalendarFile("Tour; city, river\\\nnight", slot)).toBe(
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velkora//Booking//EN\r\nBEGIN:VEVENT\r\nSUMMARY:Tour\\; city\\, river\\\\\\nnight\r\n" +
        "DTSTART;TZID=Europe/Lisbon:20270106T093000\r\nDTEND;TZID=Europe/Lisbon:20270106T095500\r\nEND:VEVENT\r\nEND:VCALENDAR",
    );
    expect(bookingCalendarFile(undefined, slot)).toContain("\r\nSUMMARY:Booking\r\n");
  });

  it("takes only a zone name the platform knows", () => {
    expect(bookingZone("Europe/Lisbon", "UTC")).toBe("Europe/Lisbon");
    expect(bookingZone("Lisbon\r\nATTENDEE:x", "America/Denver")).toBe("America/Denver");
    expect(bookingZone("  ", "nowhere")).toBe("UTC");
  });
});
