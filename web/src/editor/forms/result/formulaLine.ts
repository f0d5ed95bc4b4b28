// Reading the formula line's editable content back as tokens, and where its caret stands.
import { normaliseTokens, type FormulaToken, type TextRole } from "./formulaTokens";

export const EMPTY_TEXT = "\u200B";
const withoutEmptyMarks = (text: string) => text.replaceAll(EMPTY_TEXT, "");

const isChip = (node: Node): node is HTMLElement => node instanceof HTMLElement && node.dataset.variable !== undefined;
const roleOf = (node: Node): TextRole => {
  const role = node instanceof HTMLElement ? node.dataset.role : undefined;
  return role === "prefix" || role === "suffix" ? role : "formula";
};

/** Every text node a text, every chip a reference, every other element a text in the role it carries. */
export function readLine(line: HTMLElement): FormulaToken[] {
  const tokens: FormulaToken[] = [];
  for (const node of line.childNodes) {
    if (isChip(node)) tokens.push({ type: "variable", value: node.dataset.variable! });
    else if (node.nodeType === Node.TEXT_NODE) tokens.push({ type: "text", value: withoutEmptyMarks(node.textContent ?? ""), role: "formula" });
    else tokens.push({ type: "text", value: withoutEmptyMarks(node.textContent ?? ""), role: roleOf(node) });
  }
  return normaliseTokens(tokens);
}

/** The caret as a character offset along the line, a chip counting one; null when it is not inside the line. */
export function caretOffset(line: HTMLElement, selection: Selection | null): number | null {
  if (!selection || selection.rangeCount === 0 || !selection.anchorNode || !line.contains(selection.anchorNode)) return null;
  const { anchorNode, anchorOffset } = selection;
  let total = 0;
  let found: number | null = null;
  const visit = (node: Node) => {
    if (found !== null) return;
    if (node === anchorNode && node.nodeType !== Node.TEXT_NODE) {
      for (const child of [...node.childNodes].slice(0, anchorOffset)) visit(child);
      found = total;
      return;
    }
    if (node.nodeType === Node.TEXT_NODE) {
      const text = node.textContent ?? "";
      if (node === anchorNode) found = total + withoutEmptyMarks(text.slice(0, anchorOffset)).length;
      else total += withoutEmptyMarks(text).length;
      return;
    }
    if (isChip(node)) {
      total += 1;
      return;
    }
    for (const child of node.childNodes) visit(child);
  };
  visit(line);
  return found;
}

/** The text token a line offset falls in, and the offset inside it. */
export function tokenAt(tokens: readonly FormulaToken[], offset: number): { index: number; offset: number } | null {
  let start = 0;
  for (const [index, token] of tokens.entries()) {
    const length = token.type === "variable" ? 1 : token.value.length;
    if (token.type === "text" && offset >= start && offset <= start + length) return { index, offset: offset - start };
    start += length;
  }
  return null;
}
