import { dayjs } from "@/i18n/dayjs";
import { __ } from "@/i18n/localisation";

// Dates of calendars are date keys (YYYY-MM-DD) in the calendar's zone; date-key arithmetic runs in UTC so that
// no local clock change can shift a day.

export interface CalendarEvent {
  id?: string;
  title: string;
  description: string;
  location: string;
  allDay: boolean;
  start: string;
  end: string;
}

export type EventResult = { event: CalendarEvent; error: null } | { event: null; error: string };

const DATE = /^(\d{4})-(\d{2})-(\d{2})$/;
const DATE_TIME = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?(Z|[+-]\d{2}:\d{2})$/;

/** Whether a text names a time zone the platform knows. */
export function isTimeZone(zone: unknown): zone is string {
  if (typeof zone !== "string" || zone.trim() === "") return false;
  try {
    new Intl.DateTimeFormat("en-US", { timeZone: zone });
    return true;
  } catch {
    return false;
  }
}

/** The zones a calendar or booking may be set to, UTC first, with `current` added when the platform lists it not. */
export function timeZoneChoices(current: string): string[] {
  const listed = ["UTC", ...Intl.supportedValuesOf("timeZone").filter((zone) => zone !== "UTC")];
  return listed.includes(current) ? listed : [current, ...listed];
}

export const calendarZone = (zone: unknown): string => (isTimeZone(zone) ? zone : "UTC");

function existingDate(year: string, month: string, day: string): boolean {
  const date = new Date(Date.UTC(Number(year), Number(month) - 1, Number(day)));
  return date.getUTCFullYear() === Number(year) && date.getUTCMonth() === Number(month) - 1 && date.getUTCDate() === Number(day);
}

function validMoment(value: unknown, allDay: boolean): boolean {
  if (typeof value !== "string") return false;
  if (allDay) {
    const parts = DATE.exec(value);
    return !!parts && existingDate(parts[1]!, parts[2]!, parts[3]!);
  }
  const parts = DATE_TIME.exec(value);
  if (!parts || !existingDate(parts[1]!, parts[2]!, parts[3]!)) return false;
  return Number(parts[4]) < 24 && Number(parts[5]) < 60 && Number(parts[6] ?? 0) < 60;
}

const optionalText = (value: unknown, max: number): string | null => (value === undefined || value === null ? "" : typeof value === "string" && value.length <= max ? value : null);

/** A calendar event as stored, checked rule by rule; the first broken rule's message otherwise. */
export function validateCalendarEvent(value: unknown): EventResult {
  const fail = (error: string): EventResult => ({ event: null, error });
  if (typeof value !== "object" || value === null || Array.isArray(value)) return fail(__("Invalid calendar event"));
  const input = value as Record<string, unknown>;
  const title = typeof input.title === "string" ? input.title.trim() : "";
  if (title.length < 1 || title.length > 200) return fail(__("Event title must contain 1–200 characters"));
  const description = optionalText(input.description, 5000);
  if (description === null) return fail(`${__("Invalid event ")}${__("description")}`);
  const location = optionalText(input.location, 500);
  if (location === null) return fail(`${__("Invalid event ")}${__("location")}`);
  if (typeof input.allDay !== "boolean") return fail(__("Choose whether the event is all day"));
  if (input.id !== undefined && (typeof input.id !== "string" || input.id.trim() === "" || input.id.length > 128)) return fail(__("Invalid event ID"));
  if (!validMoment(input.start, input.allDay)) return fail(`${__("Invalid event ")}${__("start")}`);
  if (!validMoment(input.end, input.allDay)) return fail(`${__("Invalid event ")}${__("end")}`);
  const start = input.start as string;
  const end = input.end as string;
  if (input.allDay ? end <= start : Date.parse(end) <= Date.parse(start)) return fail(__("Event end must be after its start"));
  const event: CalendarEvent = { title, description, location, allDay: input.allDay, start, end };
  if (input.id !== undefined) event.id = input.id as string;
  return { event, error: null };
}

export const addDays = (key: string, days: number): string => dayjs.utc(key).add(days, "day").format("YYYY-MM-DD");

/** The date key of a moment in a zone. */
export const dateKeyIn = (moment: number | string | Date, zone: string): string => dayjs(moment).tz(zone).format("YYYY-MM-DD");

/** The first and the last day an event touches, in the zone. */
function eventDays(event: CalendarEvent, zone: string): { first: string; last: string } {
  if (event.allDay) return { first: event.start, last: addDays(event.end, -1) };
  return { first: dateKeyIn(event.start, zone), last: dateKeyIn(Date.parse(event.end) - 1, zone) };
}

/** Whether an event touches the days from `from` (inclusive) to `to` (exclusive). */
export function overlaps(event: CalendarEvent, from: string, to: string, zone: string): boolean {
  const { first, last } = eventDays(event, zone);
  return first < to && last >= from;
}

/** By first day, all-day events first, then start time, then title. */
export function sortEvents<T extends { event: CalendarEvent }>(entries: T[], zone: string): T[] {
  return [...entries].sort((a, b) => {
    const days = eventDays(a.event, zone).first.localeCompare(eventDays(b.event, zone).first);
    if (days !== 0) return days;
    if (a.event.allDay !== b.event.allDay) return a.event.allDay ? -1 : 1;
    const times = a.event.allDay ? 0 : Date.parse(a.event.start) - Date.parse(b.event.start);
    return times || a.event.title.localeCompare(b.event.title);
  });
}

/** The weeks of a month's grid: from the Sunday on or before the first day, whole weeks. */
export function monthGrid(monthKey: string): string[][] {
  const first = dayjs.utc(monthKey).startOf("month");
  const last = first.endOf("month");
  let day = first.subtract(first.day(), "day");
  const weeks: string[][] = [];
  while (!day.isAfter(last)) {
    const week: string[] = [];
    for (let index = 0; index < 7; index++, day = day.add(1, "day")) week.push(day.format("YYYY-MM-DD"));
    weeks.push(week);
  }
  return weeks;
}

export const monthOf = (key: string): string => `${key.slice(0, 7)}-01`;

/** "UTC", or the zone's city and its offset on that day: "Lisbon · UTC+01:00". */
export function zoneLabel(zone: string, dateKey: string): string {
  if (zone === "UTC") return "UTC";
  const city = (zone.split("/").pop() ?? zone).replace(/_/g, " ");
  const offset = dayjs.tz(`${dateKey}T12:00:00`, zone).utcOffset();
  const sign = offset < 0 ? "-" : "+";
  const minutes = Math.abs(offset);
  return `${city} · UTC${sign}${String(Math.floor(minutes / 60)).padStart(2, "0")}:${String(minutes % 60).padStart(2, "0")}`;
}

function shortDay(key: string, withYear: boolean): string {
  return dayjs.utc(key).format(withYear ? "MMM D, YYYY" : "MMM D");
}

/** The clock line of an event: its days and times in the zone. */
export function eventTimeText(event: CalendarEvent, zone: string): string {
  const { first, last } = eventDays(event, zone);
  const withYear = first.slice(0, 4) !== last.slice(0, 4);
  if (event.allDay) {
    const days = first === last ? shortDay(first, withYear) : `${shortDay(first, withYear)} – ${shortDay(last, withYear)}`;
    return `${days} · ${__("All day")}`;
  }
  const endDay = dateKeyIn(event.end, zone);
  const time = (moment: string) => dayjs(moment).tz(zone).format("HH:mm");
  const endText = endDay === first ? time(event.end) : `${shortDay(endDay, withYear || first.slice(0, 4) !== endDay.slice(0, 4))}, ${time(event.end)}`;
  return `${shortDay(first, withYear)}, ${time(event.start)} → ${endText}`;
}

export const isMultiDay = (event: CalendarEvent, zone: string): boolean => {
  const { first, last } = eventDays(event, zone);
  return first !== last;
};

const offsetAt = (utcMillis: number, zone: string): number => dayjs(utcMillis).tz(zone).utcOffset();

/** A wall-clock time ("YYYY-MM-DDTHH:mm") of the zone as an ISO date-time with the zone's offset; null in a gap. */
export function wallClockToIso(wallClock: string, zone: string): string | null {
  const parts = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})$/.exec(wallClock);
  if (!parts) return null;
  const asUtc = Date.UTC(Number(parts[1]), Number(parts[2]) - 1, Number(parts[3]), Number(parts[4]), Number(parts[5]));
  for (const offset of new Set([offsetAt(asUtc, zone), offsetAt(asUtc - offsetAt(asUtc, zone) * 60_000, zone)])) {
    const moment = asUtc - offset * 60_000;
    const local = dayjs(moment).tz(zone);
    if (local.format("YYYY-MM-DDTHH:mm") === wallClock) return local.format("YYYY-MM-DDTHH:mm:ssZ");
  }
  return null;
}

/** The wall-clock time of a stored date-time in the zone, as the form edits it. */
export const isoToWallClock = (iso: string, zone: string): string => dayjs(iso).tz(zone).format("YYYY-MM-DDTHH:mm");

const wallMinutes = (wallClock: string) => dayjs.utc(wallClock).valueOf() / 60_000;
const wallPlus = (wallClock: string, minutes: number) => dayjs.utc(wallClock).add(minutes, "minute").format("YYYY-MM-DDTHH:mm");

export interface FormTimes {
  allDay: boolean;
  start: string;
  end: string;
}

/** The form's values after switching the event type. */
export function switchEventType(times: FormTimes, allDay: boolean): FormTimes {
  if (times.allDay === allDay) return times;
  if (allDay) {
    const startDay = times.start.slice(0, 10);
    const endDay = times.end.slice(0, 10);
    const end = times.end.slice(11) === "00:00" ? endDay : addDays(endDay, 1);
    return { allDay, start: startDay, end: end > startDay ? end : addDays(startDay, 1) };
  }
  return { allDay, start: `${times.start}T09:00`, end: `${addDays(times.end, -1)}T10:00` };
}

/** The form's values after the start moved: an end no longer after it keeps the previous length. */
export function moveStart(previous: FormTimes, start: string, zone: string): FormTimes | string {
  if (previous.allDay) {
    if (!DATE.test(start)) return __("Unable to update event dates");
    if (previous.end > start) return { ...previous, start };
    const days = Math.max(1, dayjs.utc(previous.end).diff(dayjs.utc(previous.start), "day"));
    return { ...previous, start, end: addDays(start, days) };
  }
  if (!/T\d{2}:\d{2}$/.test(start)) return __("Unable to update event dates");
  if (previous.end > start) return { ...previous, start };
  const length = Math.max(1, wallMinutes(previous.end) - wallMinutes(previous.start));
  let end = wallPlus(start, length);
  const startIso = wallClockToIso(start, zone);
  for (let hours = 0; hours < 48; hours++, end = wallPlus(end, 60)) {
    const endIso = wallClockToIso(end, zone);
    if (startIso === null || (endIso !== null && Date.parse(endIso) > Date.parse(startIso))) return { ...previous, start, end };
  }
  return __("Unable to update event dates");
}
