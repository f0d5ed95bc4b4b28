import { dayjs } from "./dayjs";

const HOUR = 3_600_000;

/**
 * A record's date as lists show it: the time of day within 12 hours of now, the day and short month within
 * 4380 hours (half a year), else the locale's short date.
 */
export function simpleDate(date: string | number | Date, now: Date = new Date()): string {
  const when = dayjs(date);
  const hours = Math.abs(now.getTime() - when.valueOf()) / HOUR;
  if (hours <= 12) return when.format("LT");
  if (hours <= 4380) return when.format("D MMM");
  return when.format("L");
}
