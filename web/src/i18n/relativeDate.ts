import { dayjs } from "./dayjs";

const HOUR_MS = 3_600_000;
const TIME_WITHIN_HOURS = 12;
// About half a year either way.
const DAY_MONTH_WITHIN_HOURS = 4_380;

/** A date for lists: the time when it is close (if asked for), day and month within half a year, else the date. */
export function relativeDate(date: string | number | Date, now: Date, withTime = false): string {
  const when = dayjs(date);
  const hours = Math.floor(Math.abs(now.getTime() - when.valueOf()) / HOUR_MS);
  if (withTime && hours < TIME_WITHIN_HOURS) return when.format("LT");
  if (hours <= DAY_MONTH_WITHIN_HOURS) return when.format("D MMM");
  return when.format("L");
}
