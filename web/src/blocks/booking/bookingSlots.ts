import { addDays, dateKeyIn, isTimeZone, wallClockToIso } from "@/blocks/calendar/calendarModel";
import { dayjs } from "@/i18n/dayjs";

// Slots are wall-clock times of the booking's own zone: "today", "now" and every slot start are read there, so a
// reader in another zone is offered the times the block's zone labels and writes into calendar files.

export interface BookingSlot {
  /** YYYY-MM-DDTHH:MM:00 in the booking's zone. */
  start: string;
  end: string;
  timezone: string;
  duration: number;
}

export interface SlotDay {
  date: string;
  slots: BookingSlot[];
}

type Window = [number, number];

interface Schedule {
  weekly: Map<number, Window[]>;
  blackoutDates: Set<string>;
  bufferMinutes: number;
  leadMinutes: number;
}

const BOOKING_DAYS = 21;

const WEEKDAYS = ["sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"];

/** A schedule's day name trimmed and in lower case, or null when it names no weekday. */
export function weekdayName(day: unknown): string | null {
  const name = typeof day === "string" ? day.trim().toLowerCase() : "";
  return WEEKDAYS.includes(name) ? name : null;
}

/** A schedule's days, each with its windows of "HH:MM" texts. */
export interface WeeklyDay {
  day: string;
  windows: [string, string][];
}

/** Monday to Friday, 09:00 to 17:00: the schedule of a booking that has none. */
export const DEFAULT_WEEKLY: readonly WeeklyDay[] = Object.freeze(["monday", "tuesday", "wednesday", "thursday", "friday"].map((day) => ({ day, windows: [["09:00", "17:00"] as [string, string]] })));

export const bookingDuration = (value: unknown): number => (typeof value === "number" && Number.isFinite(value) && value > 0 ? value : 30);

/** The booking's zone: the given IANA name, else the system's zone, else UTC; anything else would be written unchecked into calendar files. */
export function bookingZone(value: unknown, systemZone: string | undefined = Intl.DateTimeFormat().resolvedOptions().timeZone): string {
  if (typeof value === "string" && isTimeZone(value.trim())) return value.trim();
  return isTimeZone(systemZone) ? systemZone : "UTC";
}

/** Minutes after midnight of "H:MM" or "HH:MM", or null. */
export function minutesOf(value: unknown): number | null {
  const parts = typeof value === "string" ? /^(\d{1,2}):(\d{2})$/.exec(value) : null;
  if (!parts) return null;
  const hours = Number(parts[1]);
  const minutes = Number(parts[2]);
  return hours <= 23 && minutes <= 59 ? hours * 60 + minutes : null;
}

const nonNegative = (value: unknown): number => (typeof value === "number" && Number.isFinite(value) && value >= 0 ? value : 0);

function readWeekly(value: unknown): Map<number, Window[]> {
  if (!Array.isArray(value)) return readWeekly(DEFAULT_WEEKLY);
  const weekly = new Map<number, Window[]>();
  for (const entry of value) {
    if (typeof entry !== "object" || entry === null) continue;
    const { day, windows } = entry as { day?: unknown; windows?: unknown };
    const weekday = WEEKDAYS.indexOf(weekdayName(day) ?? "");
    if (weekday < 0 || !Array.isArray(windows)) continue;
    const kept = windows
      .map((pair) => (Array.isArray(pair) ? ([minutesOf(pair[0]), minutesOf(pair[1])] as const) : ([null, null] as const)))
      .filter((pair): pair is [number, number] => pair[0] !== null && pair[1] !== null && pair[1] > pair[0]);
    if (kept.length > 0) weekly.set(weekday, [...(weekly.get(weekday) ?? []), ...kept]);
  }
  return weekly;
}

function readSchedule(value: unknown): Schedule {
  const schedule = typeof value === "object" && value !== null ? (value as Record<string, unknown>) : {};
  const blackout = Array.isArray(schedule.blackoutDates) ? schedule.blackoutDates.filter((date): date is string => typeof date === "string") : [];
  return { weekly: readWeekly(schedule.weekly), blackoutDates: new Set(blackout), bufferMinutes: nonNegative(schedule.bufferMinutes), leadMinutes: nonNegative(schedule.leadMinutes) };
}

const clock = (minutes: number) => `${String(Math.floor(minutes / 60)).padStart(2, "0")}:${String(minutes % 60).padStart(2, "0")}`;

/** The slots of the next three weeks from `now`, grouped by day in order. */
export function getBookingSlots({ schedule, duration, timezone, now }: { schedule: unknown; duration: number; timezone: string; now: Date }): SlotDay[] {
  const { weekly, blackoutDates, bufferMinutes, leadMinutes } = readSchedule(schedule);
  const earliest = now.getTime() + leadMinutes * 60_000;
  const today = dateKeyIn(now, timezone);
  const days: SlotDay[] = [];
  for (let offset = 0; offset < BOOKING_DAYS; offset++) {
    const date = addDays(today, offset);
    const windows = weekly.get(dayjs.utc(date).day());
    if (!windows || blackoutDates.has(date)) continue;
    const slots: BookingSlot[] = [];
    for (const [from, to] of windows) {
      for (let start = from; start + duration <= to; start += duration + bufferMinutes) {
        const startText = `${date}T${clock(start)}`;
        const instant = wallClockToIso(startText, timezone);
        // A start that the zone's clock skips (spring forward) is no time at all.
        if (instant === null || Date.parse(instant) < earliest) continue;
        slots.push({ start: `${startText}:00`, end: `${date}T${clock(start + duration)}:00`, timezone, duration });
      }
    }
    if (slots.length > 0) days.push({ date, slots });
  }
  return days;
}

const escapeText = (text: string) => text.replace(/\\/g, "\\\\").replace(/,/g, "\\,").replace(/;/g, "\\;").replace(/\r?\n/g, "\\n");

const compact = (moment: string) => moment.replace(/[-:]/g, "").slice(0, 15);

/** The calendar file of a booked slot. */
export function bookingCalendarFile(label: string | undefined, slot: BookingSlot): string {
  return [
    "BEGIN:VCALENDAR",
    "VERSION:2.0",
    "PRODID:-//Velkora//Booking//EN",
    "BEGIN:VEVENT",
    `SUMMARY:${escapeText(label || "Booking")}`,
    `DTSTART;TZID=${slot.timezone}:${compact(slot.start)}`,
    `DTEND;TZID=${slot.timezone}:${compact(slot.end)}`,
    "END:VEVENT",
    "END:VCALENDAR",
  ].join("\r\n");
}

/** A stored booking's slot, or null when the content is no booking. */
export function storedSlot(content: unknown): BookingSlot | null {
  if (typeof content !== "object" || content === null) return null;
  const { status, slot } = content as { status?: unknown; slot?: Partial<BookingSlot> | null };
  if (status !== "submitted" || !slot || typeof slot.start !== "string" || typeof slot.end !== "string") return null;
  return { start: slot.start, end: slot.end, timezone: bookingZone(slot.timezone), duration: bookingDuration(slot.duration) };
}
