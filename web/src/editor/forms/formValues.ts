// How the component forms read the properties they are given (texts, numbers, lists, as authors wrote them) and
// what they write back.
import { moveToIndex } from "@/editor/frames/moves";

/** A whole number from a number or a text ("12px" reads 12); null otherwise. */
export function wholeNumber(value: unknown): number | null {
  const number = typeof value === "number" ? Math.trunc(value) : typeof value === "string" ? Number.parseInt(value, 10) : Number.NaN;
  return Number.isFinite(number) ? number : null;
}

/** A finite number above 0 rounded, or a text read as a whole number above 0; undefined otherwise. */
export function positiveInteger(value: unknown): number | undefined {
  if (typeof value === "number") return Number.isFinite(value) && value > 0 ? Math.round(value) : undefined;
  const number = wholeNumber(value);
  return number !== null && number > 0 ? number : undefined;
}

/** A decimal number typed into a field; `fallback` when the text is not one. */
export function decimalOr(text: string, fallback: number): number {
  const number = Number.parseFloat(text);
  return Number.isFinite(number) ? number : fallback;
}

/** The texts of an option list: a list as texts, a text split on "," with blanks trimmed; never empty. */
export function optionList(options: unknown): string[] {
  const list = Array.isArray(options)
    ? options.map((option) => (typeof option === "string" ? option : String(option ?? "")))
    : typeof options === "string" && options !== ""
      ? options.split(",").map((option) => option.trim())
      : [];
  return list.length === 0 ? [""] : list;
}

/** The correct options of a select question, as the sorted whole-number indexes its answer names. */
export function answerIndexes(answer: unknown): number[] {
  const entries = Array.isArray(answer) ? answer : typeof answer === "string" ? answer.split(",") : [answer];
  const indexes = entries.map((entry) => (typeof entry === "number" ? entry : typeof entry === "string" && entry.trim() !== "" ? Number(entry.trim()) : Number.NaN));
  return [...new Set(indexes.filter((index) => Number.isInteger(index) && index >= 0))].sort((a, b) => a - b);
}

/** What a set of correct options writes: several as a list with `multiple`, one as its index, none as "". */
export function answerPatch(indexes: readonly number[]): { answer: number | number[] | ""; multiple: boolean } {
  const sorted = [...new Set(indexes)].sort((a, b) => a - b);
  if (sorted.length >= 2) return { answer: sorted, multiple: true };
  return { answer: sorted.length === 1 ? sorted[0] : "", multiple: false };
}

/** The correct options once option `removed` is gone. */
export const indexesAfterDelete = (indexes: readonly number[], removed: number): number[] =>
  indexes.filter((index) => index !== removed).map((index) => (index > removed ? index - 1 : index));

/** The correct options once option `from` has moved to position `to`. */
export function indexesAfterMove(indexes: readonly number[], from: number, to: number): number[] {
  return indexes
    .map((index) => {
      if (index === from) return to;
      if (from < to && index > from && index <= to) return index - 1;
      if (from > to && index >= to && index < from) return index + 1;
      return index;
    })
    .sort((a, b) => a - b);
}

/** The badge of an option: A to Z, then its number. */
export const optionLetter = (index: number): string => (index < 26 ? String.fromCharCode(65 + index) : String(index + 1));

/** The list with one entry moved; the same list when the move goes nowhere. */
export const movedList = <T>(list: readonly T[], from: number, to: number): T[] => moveToIndex(list, from, to) ?? [...list];

/** The two columns of a match question, padded to the same length, at least one row. */
export function matchColumns(left: unknown, right: unknown): { left: string[]; right: string[] } {
  const texts = (value: unknown) => (Array.isArray(value) ? value.map((entry) => (typeof entry === "string" ? entry : String(entry ?? ""))) : []);
  const [l, r] = [texts(left), texts(right)];
  const rows = Math.max(l.length, r.length, 1);
  const pad = (column: string[]) => [...column, ...Array<string>(rows - column.length).fill("")];
  return { left: pad(l), right: pad(r) };
}

export interface TimerParts {
  hours: number;
  minutes: number;
  seconds: number;
}

/** A timer's stored seconds as hours, minutes and seconds; negative or unreadable reads as 0. */
export function timerParts(stored: unknown): TimerParts {
  const total = Math.max(0, wholeNumber(stored) ?? 0);
  return { hours: Math.floor(total / 3600), minutes: Math.floor((total % 3600) / 60), seconds: total % 60 };
}

export const timerSecondsText = ({ hours, minutes, seconds }: TimerParts): string => String(3600 * hours + 60 * minutes + seconds);

/** The choices of a picker from 0 to `last`, plus the current value when it lies beyond. */
export function pickerChoices(last: number, current: number): number[] {
  const choices = Array.from({ length: last + 1 }, (_, index) => index);
  return current > last ? [...choices, current] : choices;
}

export const twoDigits = (value: number): string => String(value).padStart(2, "0");

/** A map's zoom choices: 1 to 12, plus the current value (15 when none) when it is not among them. */
export function zoomChoices(zoom: unknown): { choices: string[]; current: string } {
  const current = zoom === undefined || zoom === null || zoom === "" ? "15" : String(zoom);
  const choices = Array.from({ length: 12 }, (_, index) => String(index + 1));
  return { choices: choices.includes(current) ? choices : [...choices, current], current };
}

/** A latitude or longitude as typed: the decimal number, or "" when unreadable. */
export function coordinate(text: string): number | "" {
  const number = Number.parseFloat(text);
  return Number.isFinite(number) ? number : "";
}

/** A property's text: texts as they are, numbers as their text, anything else empty. */
export const textOf = (value: unknown): string => (typeof value === "string" ? value : typeof value === "number" ? String(value) : "");
