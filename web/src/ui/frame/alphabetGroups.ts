import get from "lodash/get";
import groupBy from "lodash/groupBy";

export type GroupBy<T> = string | ((item: T) => unknown);

export interface AlphabetSection<T> {
  letter: string;
  items: T[];
}

/** Items grouped by their letter in capitals, sorted by letter; items without a letter are left out. */
export function groupByLetter<T>(items: readonly T[], by: GroupBy<T>): AlphabetSection<T>[] {
  const groups = groupBy(items, (item) => String(typeof by === "function" ? by(item) : get(item, by)).toUpperCase());
  return Object.keys(groups)
    .filter((letter) => letter !== "UNDEFINED")
    .sort()
    .map((letter) => ({ letter, items: groups[letter] }));
}

export const ALPHABET_LETTER_HEIGHT = 15;

/** The section that a press at height y on the index strip points at (from 0), or -1 without sections. */
export function sectionAtStripHeight(y: number, sectionCount: number): number {
  if (sectionCount === 0) return -1;
  const number = Math.ceil(y / ALPHABET_LETTER_HEIGHT);
  return Math.min(Math.max(number, 1), sectionCount) - 1;
}
