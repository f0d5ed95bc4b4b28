import { describe, expect, it } from "vitest";
import { getBookingSlots } from "@/blocks/booking/bookingSlots";
import {
  addDay,
  addWindow,
  blackoutDatesOf,
  changeWindow,
  endOptions,
  minuteChoices,
  minuteLabel,
  missingDay,
  normaliseSchedule,
  removeDay,
  startOptions,
  DURATION_MINUTES,
  type TimeWindow,
} from "./schedule";

const day = (windows: TimeWindow[]) => normaliseSchedule({ weekly: [{ day: "monday", windows }] });
const windowsOf = (schedule: ReturnType<typeof normaliseSchedule>) => schedule.weekly[0]!.windows;

describe("a booking's schedule in its form", () => {
  it("reads a schedule without a weekly list as Monday to Friday, 09:00 to 17:00", () => {
    const schedule = normaliseSchedule({ bufferMinutes: -5, leadMinutes: "60", blackoutDates: ["2026-12-25", 7] });
    expect(schedule.weekly.map((entry) => entry.day)).toEqual(["monday", "tuesday", "wednesday", "thursday", "friday"]);
    expect(schedule.weekly.every((entry) => JSON.stringify(entry.windows) === '[["09:00","17:00"]]')).toBe(true);
    expect(schedule).toMatchObject({ blackoutDates: ["2026-12-25"], bufferMinutes: 0, leadMinutes: 0 });
  });

  it("drops days that name no weekday and fills missing window times with empty texts", () => {
    const schedule = normaliseSchedule({ weekly: [{ day: " Tuesday ", windows: [["10:00"], "x"] }, { day: "someday", windows: [] }], bufferMinutes: 15 });
    expect(schedule.weekly).toEqual([{ day: "tuesday", windows: [["10:00", ""], ["", ""]] }]);
    expect(schedule.bufferMinutes).toBe(15);
  });

  it.each<[string, TimeWindow[], TimeWindow]>([
    ["an empty day", [], ["09:00", "17:00"]],
    ["a morning window", [["07:00", "08:00"]], ["09:00", "17:00"]],
    ["two windows up to 17:00", [["09:00", "12:00"], ["13:00", "17:00"]], ["17:15", "17:30"]],
    ["a window up to 23:30", [["20:00", "23:30"]], ["09:00", "17:00"]],
    ["a window up to 23:15", [["20:00", "23:15"]], ["23:30", "23:45"]],
  ])("adds to %s the window %j", (_, windows, added) => {
    expect(windowsOf(addWindow(day(windows), 0)).at(-1)).toEqual(added);
  });

  it("moves a start set before the previous end to the next quarter hour and keeps a later end", () => {
    const changed = changeWindow(day([["09:00", "12:00"], ["13:00", "17:00"]]), 0, 1, "start", "11:00");
    expect(windowsOf(changed)).toEqual([["09:00", "12:00"], ["12:15", "17:00"]]);
  });

  it("moves an end that is no longer after a changed start", () => {
    expect(windowsOf(changeWindow(day([["09:00", "10:00"]]), 0, 0, "start", "10:30"))).toEqual([["10:30", "10:45"]]);
    expect(windowsOf(changeWindow(day([["09:00", "10:00"]]), 0, 0, "start", "23:45"))).toEqual([["23:45", "17:00"]]);
  });

  it("shows a window that starts where the previous ends as stored, and orders it on the next change", () => {
    const stored = day([["09:00", "12:00"], ["12:00", "15:00"]]);
    expect(windowsOf(stored)[1]).toEqual(["12:00", "15:00"]);
    expect(windowsOf(changeWindow(stored, 0, 0, "end", "11:00"))).toEqual([["09:00", "11:00"], ["12:00", "15:00"]]);
    expect(windowsOf(changeWindow(stored, 0, 1, "end", "16:00"))).toEqual([["09:00", "12:00"], ["12:15", "16:00"]]);
  });

  it("offers starts after the previous end and ends after the start", () => {
    const windows: TimeWindow[] = [["09:00", "12:00"], ["12:00", "15:00"]];
    expect(startOptions(windows, 0)).toHaveLength(95);
    expect(startOptions(windows, 1).slice(0, 2)).toEqual(["12:15", "12:30"]);
    expect(startOptions(windows, 1).at(-1)).toBe("23:30");
    expect(startOptions([["09:00", "x"]], 0)[0]).toBe("00:00");
    expect(endOptions(["23:00", "23:45"])).toEqual(["23:15", "23:30", "23:45"]);
    expect(endOptions(["09:07", "09:08"])).toContain("09:08");
    expect(endOptions(["x", "10:00"])).toEqual([]);
  });

  it("adds the missing weekdays in order and none once all seven are there", () => {
    let schedule = normaliseSchedule(undefined);
    schedule = addDay(addDay(schedule));
    expect(schedule.weekly.map((entry) => entry.day).slice(5)).toEqual(["saturday", "sunday"]);
    expect(missingDay(schedule)).toBeNull();
    expect(addDay(schedule)).toBe(schedule);
    const withoutSunday = removeDay(schedule, 6);
    expect(missingDay(withoutSunday)).toBe("sunday");
    expect(addDay(withoutSunday).weekly.at(-1)).toEqual({ day: "sunday", windows: [["09:00", "17:00"]] });
  });

  it("reads blackout dates from comma-separated text", () => {
    expect(blackoutDatesOf("2026-12-25, ,2026-12-26 ")).toEqual(["2026-12-25", "2026-12-26"]);
    expect(blackoutDatesOf(" ")).toEqual([]);
  });

  it("adds a stored duration that is not among the choices", () => {
    expect(minuteChoices(DURATION_MINUTES, 50)).toEqual([15, 30, 45, 50, 60, 75, 90, 120]);
    expect(minuteChoices(DURATION_MINUTES, 30)).toEqual([...DURATION_MINUTES]);
  });

  it.each([
    [0, "0 min"],
    [45, "45 min"],
    [60, "1 hour"],
    [240, "4 hours"],
    [90, "90 min"],
    [1440, "1 day"],
    [2880, "2 days"],
  ])("labels %i minutes %j", (minutes, label) => {
    expect(minuteLabel(minutes)).toBe(label);
  });

  it("gives the reader slots only inside the windows the form wrote", () => {
    const schedule = changeWindow(normaliseSchedule({ weekly: [{ day: "wednesday", windows: [["09:00", "17:00"]] }] }), 0, 0, "end", "10:00");
    const days = getBookingSlots({ schedule, duration: 30, timezone: "UTC", now: new Date("2026-12-14T00:00:00Z") });
    expect(days[0]!.date).toBe("2026-12-16");
    expect(days[0]!.slots.map((slot) => slot.start.slice(11, 16))).toEqual(["09:00", "09:30"]);
  });
});
