// The formula line of a result as tokens: texts in the role of prefix, formula or suffix, and references to input
// values. What counts as arithmetic and as part of a name comes from the formula grammar the reader evaluates.
import { isFormulaMathCharacter, isFormulaWordCharacter } from "@/blocks/data/formula";

export type TextRole = "prefix" | "formula" | "suffix";

export type FormulaToken = { type: "text"; value: string; role: TextRole } | { type: "variable"; value: string };

export interface FormulaInput {
  label: string;
  name: string;
}

export interface FormulaParts {
  prefix: string;
  formula: string;
  suffix: string;
}

const text = (value: string, role: TextRole = "formula"): FormulaToken => ({ type: "text", value, role });

/** The inputs a formula may name, each with a label; entries without a name are dropped. */
export function formulaInputs(inputs: unknown): FormulaInput[] {
  if (!Array.isArray(inputs)) return [];
  return inputs.flatMap((entry): FormulaInput[] => {
    if (typeof entry === "string") return entry ? [{ label: entry, name: entry }] : [];
    if (!entry || typeof entry !== "object") return [];
    const { name, label } = entry as { name?: unknown; label?: unknown };
    if (typeof name !== "string" || name === "") return [];
    return [{ name, label: typeof label === "string" && label !== "" ? label : name }];
  });
}

/** Adjacent texts of one role merged, a text on each side of every reference, never empty, a text last. */
export function normaliseTokens(tokens: readonly FormulaToken[]): FormulaToken[] {
  const merged: FormulaToken[] = [];
  for (const token of tokens) {
    const last = merged.at(-1);
    if (token.type === "text" && last?.type === "text" && last.role === token.role) merged[merged.length - 1] = text(last.value + token.value, last.role);
    else if (token.type === "variable" && last?.type !== "text") merged.push(text(""), token);
    else merged.push(token);
  }
  if (merged.at(-1)?.type !== "text") merged.push(text(""));
  return merged;
}

/** The formula text cut at every whole-word input name (longest names first) into texts and references. */
function splitAtNames(formula: string, names: readonly string[], role: TextRole = "formula"): FormulaToken[] {
  const longestFirst = [...new Set(names)].filter((name) => name !== "").sort((a, b) => b.length - a.length);
  const tokens: FormulaToken[] = [];
  let pending = "";
  let index = 0;
  while (index < formula.length) {
    const free = index === 0 || !isFormulaWordCharacter(formula[index - 1]);
    const name = free
      ? longestFirst.find((candidate) => formula.startsWith(candidate, index) && !isFormulaWordCharacter(formula.charAt(index + candidate.length)))
      : undefined;
    if (name) {
      if (pending) tokens.push(text(pending, role));
      tokens.push({ type: "variable", value: name });
      pending = "";
      index += name.length;
    } else {
      pending += formula[index];
      index += 1;
    }
  }
  if (pending) tokens.push(text(pending, role));
  return tokens;
}

export function propertiesToTokens({ prefix, formula, suffix }: FormulaParts, inputs: readonly FormulaInput[]): FormulaToken[] {
  const tokens: FormulaToken[] = [];
  if (prefix) tokens.push(text(prefix, "prefix"));
  tokens.push(...splitAtNames(formula, inputs.map((input) => input.name)));
  if (suffix) tokens.push(text(suffix, "suffix"));
  return normaliseTokens(tokens);
}

const joined = (tokens: readonly FormulaToken[]) => tokens.map((token) => token.value).join("");
const hasMath = (value: string) => [...value].some(isFormulaMathCharacter);
const isWordy = (character: string) => character.trim() !== "" && !isFormulaMathCharacter(character);
const characterIndexes = (value: string) => Array.from({ length: value.length }, (_, index) => index);

/** Typed names become references, so that the split below sees them. */
function withNamesFound(tokens: readonly FormulaToken[], names: readonly string[]): FormulaToken[] {
  return normaliseTokens(tokens.flatMap((token) => (token.type === "text" && token.role === "formula" ? splitAtNames(token.value, names) : [token])));
}

/** The prefix, formula and suffix a token line stands for. */
export function tokensToProperties(line: readonly FormulaToken[], names: readonly string[] = []): FormulaParts {
  const tokens = withNamesFound(line, names);
  if (tokens.some((token) => token.type === "text" && token.role !== "formula")) {
    const ofRole = (role: TextRole) => joined(tokens.filter((token) => token.type === "text" && token.role === role));
    return { prefix: ofRole("prefix"), formula: joined(tokens.filter((token) => token.type === "variable" || token.role === "formula")), suffix: ofRole("suffix") };
  }
  const first = tokens.findIndex((token) => token.type === "variable");
  if (first < 0) return { prefix: "", formula: joined(tokens), suffix: "" };
  const last = tokens.findLastIndex((token) => token.type === "variable");
  const lead = joined(tokens.slice(0, first));
  const core = joined(tokens.slice(first, last + 1));
  const tail = joined(tokens.slice(last + 1));

  let prefix = lead;
  let movedLead = "";
  const leadCut = characterIndexes(lead).findLastIndex((index) => isWordy(lead[index])) + 1;
  const afterWord = lead.slice(leadCut);
  if (hasMath(afterWord)) {
    const blanks = afterWord.length - afterWord.trimStart().length;
    prefix = lead.slice(0, leadCut + blanks);
    movedLead = afterWord.trimStart();
  }

  let suffix = tail;
  let movedTail = "";
  const tailCut = characterIndexes(tail).findIndex((index) => isWordy(tail[index]));
  const beforeWord = tailCut < 0 ? tail : tail.slice(0, tailCut);
  if (hasMath(beforeWord)) {
    movedTail = beforeWord;
    suffix = tail.slice(beforeWord.length);
  }
  return { prefix, formula: movedLead + core + movedTail, suffix };
}

const QUERY_DELIMITER = (character: string) => (isFormulaMathCharacter(character) && !/\d/.test(character)) || character === "," || character === "\n";

/** The word before a caret in a text: from the nearest delimiter, blanks skipped; null when blank. */
export function queryBefore(value: string, caret: number): { start: number; query: string } | null {
  let start = caret;
  while (start > 0 && !QUERY_DELIMITER(value[start - 1])) start -= 1;
  while (start < caret && value[start].trim() === "") start += 1;
  const query = value.slice(start, caret);
  return query.trim() === "" ? null : { start, query };
}

/** The inputs whose label holds the query, ignoring case; at most eight, in input order. */
export function suggestionsFor(query: string, inputs: readonly FormulaInput[]): FormulaInput[] {
  const wanted = query.toLowerCase();
  return inputs.filter((input) => input.label.toLowerCase().includes(wanted)).slice(0, 8);
}

/** The line with the characters [start, end) of text token `index` replaced by a reference to `name`. */
export function insertReference(tokens: readonly FormulaToken[], index: number, start: number, end: number, name: string): FormulaToken[] {
  const token = tokens[index];
  if (token?.type !== "text") return [...tokens];
  const pieces: FormulaToken[] = [text(token.value.slice(0, start), token.role), { type: "variable", value: name }, text(token.value.slice(end), token.role)];
  return normaliseTokens([...tokens.slice(0, index), ...pieces, ...tokens.slice(index + 1)]);
}

export const removeToken = (tokens: readonly FormulaToken[], index: number): FormulaToken[] =>
  normaliseTokens(tokens.filter((_, position) => position !== index));

/** Whether the write of a line waits for typing to pause: a long line or many inputs. */
export const writeIsDeferred = (inputCount: number, lineText: string) => inputCount >= 20 || lineText.length >= 160;

export interface SegmentBox {
  left: number;
  right: number;
  top: number;
  bottom: number;
}

/**
 * Where a press beside the segments puts the caret: at the nearest segment (vertical distance weighs 10,000 times
 * the horizontal one), after it when the press is right of its middle.
 */
export function nearestSegment(boxes: readonly SegmentBox[], x: number, y: number): { index: number; after: boolean } | null {
  let best: { index: number; distance: number } | null = null;
  boxes.forEach((box, index) => {
    const dx = x < box.left ? box.left - x : x > box.right ? x - box.right : 0;
    const dy = y < box.top ? box.top - y : y > box.bottom ? y - box.bottom : 0;
    const distance = dy * 10_000 + dx;
    if (!best || distance < best.distance) best = { index, distance };
  });
  if (!best) return null;
  const { index } = best;
  return { index, after: x > (boxes[index].left + boxes[index].right) / 2 };
}
