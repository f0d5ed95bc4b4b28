// How each input kind reads the values it is given (by authors as texts or numbers, by drafts and records as
// anything) and keeps its stored value within its own rules.

/** A number written as a number or as a text; null when it is neither. */
export function readNumber(value: unknown): number | null {
  if (typeof value === "number") return Number.isFinite(value) ? value : null;
  if (typeof value !== "string" || value.trim() === "") return null;
  const parsed = Number(value.trim());
  return Number.isFinite(parsed) ? parsed : null;
}

export function clamp(value: number, minimum: number, maximum: number): number {
  return Math.min(Math.max(value, minimum), maximum);
}

export interface NumberRange {
  minimum: number;
  maximum: number;
}

/** The range of a field whose bounds the author may leave out or write as texts. */
export function numberRange(minimum: unknown, maximum: unknown, defaults: NumberRange): NumberRange {
  return { minimum: readNumber(minimum) ?? defaults.minimum, maximum: readNumber(maximum) ?? defaults.maximum };
}

/**
 * What typing into a number field stores: the empty text when cleared, the number clamped to the range, or
 * undefined (nothing stored) for text that is not a number.
 */
export function typedNumber(text: string, range: NumberRange): number | "" | undefined {
  if (text.trim() === "") return "";
  const parsed = readNumber(text);
  return parsed === null ? undefined : clamp(parsed, range.minimum, range.maximum);
}

/** A slider's position: the value, else the initial value, else the minimum; always within the range. */
export function sliderPosition(value: unknown, initial: unknown, range: NumberRange): number {
  return clamp(readNumber(value) ?? readNumber(initial) ?? range.minimum, range.minimum, range.maximum);
}

/** How many lines a multi-line field shows: a positive whole number of `rows`, else 4. */
export function textAreaRows(rows: unknown): number {
  const count = readNumber(rows);
  return count === null || count < 1 ? 4 : Math.round(count);
}

/** A counter moved one step, kept within its range. */
export function counterStep(value: unknown, delta: 1 | -1, range: NumberRange): number {
  const current = clamp(readNumber(value) ?? range.minimum, range.minimum, range.maximum);
  return clamp(current + delta, range.minimum, range.maximum);
}

/** How many stars a rating shows: 5 by default, rounded and kept within 3…10. */
export function ratingStarCount(stars: unknown): number {
  const count = readNumber(stars);
  return count === null ? 5 : clamp(Math.round(count), 3, 10);
}

/** How many stars are filled for a stored rating. */
export function filledStars(value: unknown, starCount: number): number {
  const rating = readNumber(value);
  return rating === null ? 0 : clamp(Math.round(rating), 0, starCount);
}

/** A checkbox is checked by true and by the text "true". */
export const isChecked = (value: unknown): boolean => value === true || value === "true";

/** The ticked options of a checklist: a single text counts as one item; other items are ignored. */
export function checklistItems(value: unknown): string[] {
  if (typeof value === "string") return value === "" ? [] : [value];
  return Array.isArray(value) ? value.filter((item): item is string => typeof item === "string") : [];
}

/** Ticking appends the option, unticking removes it. */
export function toggleChecklistItem(value: unknown, option: string, ticked: boolean): string[] {
  const items = checklistItems(value).filter((item) => item !== option);
  return ticked ? [...items, option] : items;
}

/** The options an author gave as a list; anything else offers none. */
export function optionTexts(options: unknown): string[] {
  return Array.isArray(options) ? options.map((option) => String(option)) : [];
}
