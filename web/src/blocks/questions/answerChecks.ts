// How each question kind turns what the reader entered into a verdict.

export type AnswerStatus = "CORRECT" | "WRONG";

/** The stored form of an answer: its verdict (null when there is none yet) and the kind's answer value. */
export interface QuestionAnswer {
  status: AnswerStatus | null;
  answer: unknown;
}

const verdict = (correct: boolean): AnswerStatus => (correct ? "CORRECT" : "WRONG");

// Marks and symbols go; letters and digits of every script stay, so answers in any language compare by their words.
const NOT_KEPT = /[^\p{L}\p{N}_\s\\']/gu;

/** The comparable form of a typed answer: case, accents, punctuation and spacing do not count. */
export function normalizeAnswer(text: string): string {
  return text
    .toLocaleLowerCase()
    .normalize("NFKD")
    .replace(/[\u0300-\u036f]/g, "")
    .replace(NOT_KEPT, "")
    .replace(/_/g, "")
    .replace(/\s+/g, " ")
    .trim();
}

const textOf = (value: unknown): string => (typeof value === "string" ? value : value === null || value === undefined ? "" : String(value));

export function checkTypedAnswer(typed: string, expected: unknown): AnswerStatus {
  return verdict(normalizeAnswer(typed) === normalizeAnswer(textOf(expected)));
}

/** The positions an author's `answer` names: numbers as positions, texts by the options they equal. */
export function correctPositions(answer: unknown, options: readonly string[]): number[] {
  const items = Array.isArray(answer) ? answer : answer === undefined || answer === null ? [] : [answer];
  const positions = items.flatMap((item) => {
    if (typeof item === "number") return [item];
    return options.flatMap((option, position) => (option === item ? [position] : []));
  });
  return [...new Set(positions)].sort((a, b) => a - b);
}

export function checkSingleChoice(chosen: number, answer: unknown, options: readonly string[]): AnswerStatus {
  return verdict(correctPositions(answer, options).includes(chosen));
}

export function checkMultipleChoice(chosen: readonly number[], answer: unknown, options: readonly string[]): AnswerStatus {
  const expected = correctPositions(answer, options);
  const sorted = [...new Set(chosen)].sort((a, b) => a - b);
  return verdict(sorted.length === expected.length && sorted.every((position, index) => position === expected[index]));
}

/** Select multiple: pressing an option adds or removes its position. */
export function toggledPositions(chosen: readonly number[], position: number): number[] {
  return chosen.includes(position) ? chosen.filter((item) => item !== position) : [...chosen, position];
}

/** The badge of an option: "A" to "Z" for the first 26, then the 1-based position. */
export function optionBadge(position: number): string {
  return position < 26 ? String.fromCharCode(65 + position) : String(position + 1);
}

export function expectedList(answer: unknown): string[] {
  if (Array.isArray(answer)) return answer.map(textOf);
  return answer === undefined || answer === null ? [] : [textOf(answer)];
}

export function checkBlanks(blanks: readonly string[], answer: unknown): AnswerStatus {
  const typed = normalizeAnswer(blanks.join(" "));
  return verdict(typed === normalizeAnswer(expectedList(answer).join(" ")));
}

/** The question's form value: its verdict, true for an answer without one, null when unanswered. */
export function questionFormValue(answer: QuestionAnswer | null): AnswerStatus | true | null {
  if (!answer) return null;
  return answer.status ?? true;
}

/** An answer worth submitting: not nothing, an empty text or a list of those (blanks left empty); the position 0 counts. */
export function hasAnswer(value: unknown): boolean {
  if (value === null || value === undefined) return false;
  if (typeof value === "string") return value !== "";
  if (Array.isArray(value)) return value.some(hasAnswer);
  return true;
}
