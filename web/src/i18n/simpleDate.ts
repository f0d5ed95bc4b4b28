import { dayjs } from "./dayjs";

const HOUR = 3_600_000;

/**
 * A short date for lists: the time of day within 12 hours of now, the day and short month within half a year,
 * else the locale's short date.
 */
export function simpleDate(date: string | Date, now: Date = new Date()): string {
  const moment = dayjs(date);
  if (!moment.isValid()) return "";
  const distance = Math.abs(now.getTime() - moment.valueOf());
  if (distance <= 12 * HOUR) return moment.format("LT");
  if (distance <= 4380 * HOUR) return moment.format("D MMM");
  return moment.format("L");
}
