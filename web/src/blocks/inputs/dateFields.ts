import { dayjs } from "@/i18n/dayjs";
import { __ } from "@/i18n/localisation";

// The date family stores local times as zero-padded texts: YYYY, YYYY-MM, YYYY-MM-DD, HH:MM, YYYY-MM-DDTHH:MM.
// The last three are also the values of the web view's own date, time and datetime-local inputs.

export type DateKind = "year" | "month" | "date" | "time" | "datetime";

interface DateKindEntry {
  /** Read when shown, so that a language change applies. */
  placeholder: () => string;
  /** The platform input that picks it; year and month are picked from selects. */
  platformInput?: "date" | "time" | "datetime-local";
  format: string;
}

export const DATE_KINDS: Record<DateKind, DateKindEntry> = {
  year: { placeholder: () => __("Select year"), format: "YYYY" },
  month: { placeholder: () => __("Select month"), format: "YYYY-MM" },
  date: { placeholder: () => __("Select date"), platformInput: "date", format: "YYYY-MM-DD" },
  time: { placeholder: () => __("Select time"), platformInput: "time", format: "HH:mm" },
  datetime: { placeholder: () => __("Select date & time"), platformInput: "datetime-local", format: "YYYY-MM-DDTHH:mm" },
};

export function dateKindOf(type: unknown): DateKind {
  return typeof type === "string" && Object.hasOwn(DATE_KINDS, type) ? (type as DateKind) : "date";
}

const EXACT: Record<DateKind, RegExp> = {
  year: /^\d{4}$/,
  month: /^\d{4}-\d{2}$/,
  date: /^\d{4}-\d{2}-\d{2}$/,
  time: /^\d{2}:\d{2}$/,
  datetime: /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}$/,
};

/** The stored form of a moment for a kind. */
const storedDate = (moment: Date, kind: DateKind): string => dayjs(moment).format(DATE_KINDS[kind].format);

/** How a stored text is shown: as it is, a datetime in its exact form with a space in place of the T. */
export function shownDate(value: unknown, kind: DateKind): string {
  if (typeof value !== "string") return "";
  return kind === "datetime" && EXACT.datetime.test(value) ? value.replace("T", " ") : value;
}

/**
 * The moment a picker starts at: the stored value when it is in its exact form (a datetime may also have a space
 * and seconds, or be any text the date parser reads; a time is today at that hour), otherwise now.
 */
export function pickerStart(value: unknown, kind: DateKind, now: Date): Date {
  if (typeof value !== "string" || value === "") return now;
  if (kind === "time") {
    const match = /^(\d{2}):(\d{2})$/.exec(value);
    return match ? dayjs(now).hour(Number(match[1])).minute(Number(match[2])).second(0).millisecond(0).toDate() : now;
  }
  if (kind === "datetime") {
    const loose = /^(\d{4}-\d{2}-\d{2})[T ](\d{2}:\d{2})(:\d{2})?$/.exec(value);
    const parsed = dayjs(loose ? `${loose[1]}T${loose[2]}` : value);
    return parsed.isValid() ? parsed.toDate() : now;
  }
  if (!EXACT[kind].test(value)) return now;
  const parsed = dayjs(kind === "year" ? `${value}-01-01` : kind === "month" ? `${value}-01` : value);
  return parsed.isValid() ? parsed.toDate() : now;
}

/** The value for the platform input of a kind, starting at the stored value or now. */
export function platformInputValue(value: unknown, kind: DateKind, now: Date): string {
  return storedDate(pickerStart(value, kind, now), kind);
}

/** What the platform input's value stores: the same text in the kind's stored form (seconds dropped). */
export function storedFromPlatformInput(text: string, kind: DateKind): string | null {
  const parsed = kind === "time" ? /^(\d{2}:\d{2})/.exec(text)?.[1] ?? null : dayjs(text).isValid() ? storedDate(dayjs(text).toDate(), kind) : null;
  return parsed && EXACT[kind].test(parsed) ? parsed : null;
}

/** Years offered, newest first: from 50 years ahead to 125 back, stretched to include a stored year. */
export function yearOptions(currentYear: number, stored: unknown): number[] {
  const storedYear = typeof stored === "string" && /^\d{4}/.test(stored) ? Number(stored.slice(0, 4)) : null;
  const first = Math.max(currentYear + 50, storedYear ?? -Infinity);
  const last = Math.min(currentYear - 125, storedYear ?? Infinity);
  const years: number[] = [];
  for (let year = first; year >= last; year -= 1) years.push(year);
  return years;
}

/** The month names shown beside the year; they are not translated. */
export const MONTH_NAMES = [
  "January", "February", "March", "April", "May", "June",
  "July", "August", "September", "October", "November", "December",
] as const;

/** The stored month after choosing one part; the other part is kept, or taken from now when nothing is stored. */
export function pickMonth(stored: unknown, choice: { year?: string; month?: string }, now: Date): string {
  const current = typeof stored === "string" && EXACT.month.test(stored) ? stored.split("-") : [String(now.getFullYear()), dayjs(now).format("MM")];
  return `${choice.year ?? current[0]}-${choice.month ?? current[1]}`;
}
