// The weekly schedule a booking's form edits: always written in one normalised shape, with each day's windows kept
// in order (every window starts after the previous one ends and ends after it starts).
import { DEFAULT_WEEKLY, minutesOf, weekdayName, type WeeklyDay } from "@/blocks/booking/bookingSlots";
import { __, __n } from "@/i18n/localisation";
import { wholeNumber } from "../formValues";

export type TimeWindow = [string, string];

export interface EditedSchedule {
  weekly: WeeklyDay[];
  blackoutDates: string[];
  bufferMinutes: number;
  leadMinutes: number;
}

/** Monday to Sunday, the order days are added in and listed with. */
const WEEKDAY_ORDER = ["monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"] as const;

/** Read when a form is drawn, so that a language change applies. */
export function weekdayLabel(day: string): string {
  const labels: Record<string, string> = {
    monday: __("Monday"),
    tuesday: __("Tuesday"),
    wednesday: __("Wednesday"),
    thursday: __("Thursday"),
    friday: __("Friday"),
    saturday: __("Saturday"),
    sunday: __("Sunday"),
  };
  return labels[day] ?? day;
}

const LAST_SLOT = "23:45";
const DAY_START = "09:00";
const DAY_END = "17:00";

/** The quarter hours of a day, 00:00 to 23:45. */
const TIME_SLOTS: readonly string[] = Object.freeze(Array.from({ length: 96 }, (_, index) => `${String(Math.floor(index / 4)).padStart(2, "0")}:${String((index % 4) * 15).padStart(2, "0")}`));

/** Whether `time` is later in the day than `other`; a text that is no time is never after anything. */
function isAfter(time: string, other: string): boolean {
  const [a, b] = [minutesOf(time), minutesOf(other)];
  return a !== null && b !== null && a > b;
}

/** The first quarter hour after `time` (23:45 left out when `startsOnly`), or null. */
function firstSlotAfter(time: string, startsOnly = false): string | null {
  return TIME_SLOTS.find((slot) => (!startsOnly || slot !== LAST_SLOT) && isAfter(slot, time)) ?? null;
}

/** The end a window starting at `start` gets: 17:00 when that is later, else the next quarter hour. */
const defaultEnd = (start: string): string => (isAfter(DAY_END, start) ? DAY_END : (firstSlotAfter(start) ?? DAY_END));

/** The start a window after one ending at `end` gets: 09:00 when that is later, else the next quarter hour. */
const startAfter = (end: string | undefined): string => (end === undefined || isAfter(DAY_START, end) ? DAY_START : (firstSlotAfter(end, true) ?? DAY_START));

const text = (value: unknown): string => (typeof value === "string" ? value : "");
const atLeastZero = (value: unknown): number => (typeof value === "number" && Number.isFinite(value) ? Math.max(0, value) : 0);

/** The schedule as the form writes it; a schedule without a weekly list gets Monday to Friday, 09:00 to 17:00. */
export function normaliseSchedule(value: unknown): EditedSchedule {
  const schedule = typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
  const source = Array.isArray(schedule.weekly) ? (schedule.weekly as unknown[]) : DEFAULT_WEEKLY;
  const weekly: WeeklyDay[] = [];
  for (const entry of source) {
    const { day, windows } = typeof entry === "object" && entry !== null ? (entry as { day?: unknown; windows?: unknown }) : {};
    const name = weekdayName(day);
    if (name === null) continue;
    const pairs = Array.isArray(windows) ? windows.map((pair): TimeWindow => (Array.isArray(pair) ? [text(pair[0]), text(pair[1])] : ["", ""])) : [];
    weekly.push({ day: name, windows: pairs });
  }
  const blackoutDates = Array.isArray(schedule.blackoutDates) ? schedule.blackoutDates.filter((date): date is string => typeof date === "string") : [];
  return { weekly, blackoutDates, bufferMinutes: atLeastZero(schedule.bufferMinutes), leadMinutes: atLeastZero(schedule.leadMinutes) };
}

/** The first weekday the schedule lacks, or null when it has all seven. */
export function missingDay(schedule: EditedSchedule): string | null {
  return WEEKDAY_ORDER.find((day) => !schedule.weekly.some((entry) => entry.day === day)) ?? null;
}

export function addDay(schedule: EditedSchedule): EditedSchedule {
  const day = missingDay(schedule);
  return day === null ? schedule : { ...schedule, weekly: [...schedule.weekly, { day, windows: [[DAY_START, DAY_END]] }] };
}

export const removeDay = (schedule: EditedSchedule, index: number): EditedSchedule => ({ ...schedule, weekly: schedule.weekly.filter((_, position) => position !== index) });

const withWindows = (schedule: EditedSchedule, dayIndex: number, windows: TimeWindow[]): EditedSchedule => ({
  ...schedule,
  weekly: schedule.weekly.map((entry, position) => (position === dayIndex ? { ...entry, windows } : entry)),
});

/** A new window after the day's last one. */
export function addWindow(schedule: EditedSchedule, dayIndex: number): EditedSchedule {
  const windows = schedule.weekly[dayIndex]?.windows ?? [];
  const start = startAfter(windows[windows.length - 1]?.[1]);
  return withWindows(schedule, dayIndex, [...windows, [start, defaultEnd(start)]]);
}

export function removeWindow(schedule: EditedSchedule, dayIndex: number, windowIndex: number): EditedSchedule {
  const windows = schedule.weekly[dayIndex]?.windows ?? [];
  return withWindows(schedule, dayIndex, windows.filter((_, position) => position !== windowIndex));
}

const byTime = (times: string[]): string[] => [...new Set(times)].sort((a, b) => (minutesOf(a) ?? -1) - (minutesOf(b) ?? -1));

/** What a window's start may be chosen from: quarter hours after the previous window's end, and its own start. */
export function startOptions(windows: readonly TimeWindow[], windowIndex: number): string[] {
  const previousEnd = windowIndex > 0 ? windows[windowIndex - 1]?.[1] : undefined;
  const start = windows[windowIndex]?.[0] ?? "";
  const slots = TIME_SLOTS.filter((slot) => slot !== LAST_SLOT && (previousEnd === undefined || isAfter(slot, previousEnd)));
  const keepOwn = previousEnd === undefined || isAfter(start, previousEnd);
  return byTime(keepOwn ? [...slots, start] : slots);
}

/** What a window's end may be chosen from: quarter hours after its start, and its own end when after it. */
export function endOptions(window: TimeWindow): string[] {
  const [start, end] = window;
  const slots = TIME_SLOTS.filter((slot) => isAfter(slot, start));
  return byTime(isAfter(end, start) ? [...slots, end] : slots);
}

/** Sets one window's start or end, then puts the day's windows back in order. */
export function changeWindow(schedule: EditedSchedule, dayIndex: number, windowIndex: number, part: "start" | "end", time: string): EditedSchedule {
  const windows = (schedule.weekly[dayIndex]?.windows ?? []).map((window) => [...window] as TimeWindow);
  const window = windows[windowIndex];
  if (!window) return schedule;
  if (part === "start") {
    window[0] = time;
    if (!isAfter(window[1], time)) window[1] = firstSlotAfter(time) ?? DAY_END;
  } else window[1] = time;
  windows.forEach((entry, position) => {
    const previousEnd = position > 0 ? windows[position - 1]![1] : undefined;
    if (previousEnd !== undefined && !isAfter(entry[0], previousEnd)) entry[0] = firstSlotAfter(previousEnd, true) ?? DAY_START;
    if (!isAfter(entry[1], entry[0])) entry[1] = defaultEnd(entry[0]);
  });
  return withWindows(schedule, dayIndex, windows);
}

/** Blackout dates as typed: comma-separated, blanks trimmed, empty pieces dropped. */
export const blackoutDatesOf = (typed: string): string[] =>
  typed
    .split(",")
    .map((piece) => piece.trim())
    .filter((piece) => piece !== "");

/** A whole number of minutes from a chosen option; 0 when unreadable. */
export const minutesChosen = (value: unknown): number => wholeNumber(value) ?? 0;

/** A list of minute choices with the current value added, in order. */
export function minuteChoices(base: readonly number[], current: unknown): number[] {
  const value = wholeNumber(current);
  return [...new Set(value === null ? base : [...base, value])].sort((a, b) => a - b);
}

export const DURATION_MINUTES = [15, 30, 45, 60, 75, 90, 120] as const;
export const BUFFER_MINUTES = [0, 5, 10, 15, 20, 30, 45, 60] as const;
export const LEAD_MINUTES = [0, 30, 60, 120, 240, 1440, 2880] as const;

/** "0 min", "45 min", "2 hours", "1 day": whole hours under a day and whole days read in those units. */
export function minuteLabel(minutes: number): string {
  if (minutes > 0 && minutes % 1440 === 0) return __n("%s day", "%s days", minutes / 1440, minutes / 1440);
  if (minutes >= 60 && minutes % 60 === 0) return __n("%s hour", "%s hours", minutes / 60, minutes / 60);
  return `${minutes} ${__("min")}`;
}
