import { lookupReferenceValue } from "@/documents/runtime/conditions";
import { toNumber } from "./numbers";

// The arithmetic of `Result` formulas, shared by whatever reads or writes them:
//   expression = term { ("+" | "-") term }
//   term       = unary { ("*" | "/" | "%" | "**") unary }     left to right, so "**" binds like "*"
//   unary      = ["-"] atom
//   atom       = "(" expression ")" | number | identifier
// White space is skipped anywhere. Identifiers are the form's value names (longest first, so names with spaces
// work) or else a run of letters, digits and underscores.

type FormulaOperator = "+" | "-" | "*" | "/" | "%" | "**";

type FormulaNode =
  | { kind: "number"; value: number }
  | { kind: "identifier"; name: string }
  | { kind: "negate"; operand: FormulaNode }
  | { kind: "binary"; operator: FormulaOperator; left: FormulaNode; right: FormulaNode };

export type FormulaParse = { ok: true; node: FormulaNode } | { ok: false; error: string; position: number };

const NUMBER = /\d*\.?\d+/y;
const WORD = /[\p{L}\p{N}_]+/uy;
const WORD_CHARACTER = /[\p{L}\p{N}_]/u;

/** Whether a character continues a name: a value name inside a longer word is not that name. */
export const isFormulaWordCharacter = (character: string): boolean => WORD_CHARACTER.test(character);

/** The characters of arithmetic in a formula: the operators, parentheses and the digits and point of numbers. */
export const isFormulaMathCharacter = (character: string): boolean => /^[\d+\-*/%().]$/.test(character);

export interface FormulaSegment {
  text: string;
  kind: "operator" | "number" | "text";
}

/** A formula text cut into its operators, numbers and the text between, for drawing them apart. */
export function formulaSegments(text: string): FormulaSegment[] {
  const segments: FormulaSegment[] = [];
  let last = 0;
  for (const match of text.matchAll(/\*\*|[+\-*/%()]|\d*\.?\d+/g)) {
    if (match.index > last) segments.push({ text: text.slice(last, match.index), kind: "text" });
    segments.push({ text: match[0], kind: /\d/.test(match[0]) ? "number" : "operator" });
    last = match.index + match[0].length;
  }
  if (last < text.length) segments.push({ text: text.slice(last), kind: "text" });
  return segments;
}

class FormulaError extends Error {
  constructor(
    message: string,
    readonly position: number,
  ) {
    super(message);
  }
}

function matchAt(pattern: RegExp, text: string, position: number): string | null {
  pattern.lastIndex = position;
  return pattern.exec(text)?.[0] ?? null;
}

/** Parses a formula; `names` are the value names an identifier may spell, spaces and all. */
export function parseFormula(text: string, names: readonly string[] = []): FormulaParse {
  const longestFirst = [...new Set(names)].filter((name) => name !== "").sort((a, b) => b.length - a.length);
  let position = 0;

  const skipSpace = () => {
    while (position < text.length && /\s/.test(text[position])) position += 1;
  };
  const peekOperator = (operators: readonly FormulaOperator[]): FormulaOperator | null => {
    skipSpace();
    return operators.find((operator) => text.startsWith(operator, position)) ?? null;
  };

  const identifier = (): string | null => {
    for (const name of longestFirst) {
      if (text.startsWith(name, position) && !WORD_CHARACTER.test(text.charAt(position + name.length))) return name;
    }
    return matchAt(WORD, text, position);
  };

  const atom = (): FormulaNode => {
    skipSpace();
    if (text[position] === "(") {
      position += 1;
      const inner = expression();
      skipSpace();
      if (text[position] !== ")") throw new FormulaError('Expected ")"', position);
      position += 1;
      return inner;
    }
    const number = matchAt(NUMBER, text, position);
    if (number !== null) {
      position += number.length;
      return { kind: "number", value: Number(number) };
    }
    const name = identifier();
    if (name !== null) {
      position += name.length;
      return { kind: "identifier", name };
    }
    throw new FormulaError(position < text.length ? `Unexpected character "${text[position]}"` : "Unexpected end of formula", position);
  };

  const unary = (): FormulaNode => {
    skipSpace();
    if (text[position] !== "-") return atom();
    position += 1;
    return { kind: "negate", operand: atom() };
  };

  // "**" is listed before "*" so that the longer operator wins.
  const binary = (operand: () => FormulaNode, operators: readonly FormulaOperator[]) => (): FormulaNode => {
    let left = operand();
    for (let operator = peekOperator(operators); operator !== null; operator = peekOperator(operators)) {
      position += operator.length;
      left = { kind: "binary", operator, left, right: operand() };
    }
    return left;
  };

  const term = binary(unary, ["**", "*", "/", "%"]);
  const expression = binary(term, ["+", "-"]);

  try {
    const node = expression();
    skipSpace();
    if (position < text.length) throw new FormulaError(`Unexpected character "${text[position]}"`, position);
    return { ok: true, node };
  } catch (error) {
    if (error instanceof FormulaError) return { ok: false, error: error.message, position: error.position };
    throw error;
  }
}

/** A form value as an operand: a number, or a text that spells one; anything else counts 0. */
const formulaOperand = (value: unknown): number => toNumber(value) ?? 0;

function apply(operator: FormulaOperator, left: number, right: number): number {
  switch (operator) {
    case "+":
      return left + right;
    case "-":
      return left - right;
    case "*":
      return left * right;
    case "/":
      return right === 0 ? Number.NaN : left / right;
    case "%":
      return left % right;
    case "**":
      return left ** right;
  }
}

function evaluateFormulaNode(node: FormulaNode, valueOf: (name: string) => number): number {
  switch (node.kind) {
    case "number":
      return node.value;
    case "identifier":
      return valueOf(node.name);
    case "negate":
      return -evaluateFormulaNode(node.operand, valueOf);
    case "binary":
      return apply(node.operator, evaluateFormulaNode(node.left, valueOf), evaluateFormulaNode(node.right, valueOf));
  }
}

/** The formula's value over the form values; not-a-number when it cannot be read. */
export function evaluateFormula(formula: unknown, values: Readonly<Record<string, unknown>>): number {
  if (typeof formula !== "string") return Number.NaN;
  const parsed = parseFormula(formula, Object.keys(values));
  if (!parsed.ok) return Number.NaN;
  return evaluateFormulaNode(parsed.node, (name) => formulaOperand(lookupReferenceValue(values, name)));
}

/** Whole numbers as they are, others to two decimals without trailing zeros; null for anything not finite. */
export function formatFormulaResult(value: number): string | null {
  if (!Number.isFinite(value)) return null;
  if (Number.isInteger(value)) return String(value);
  return String(Number(value.toFixed(2)));
}
