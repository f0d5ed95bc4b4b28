// A component property holds its text on one line: a line break is written as the two characters "\n". Inside
// mathematics those characters are TeX (\nabla, \neq, \newline), so there they are never a line break.

interface Piece {
  text: string;
  math: boolean;
}

/** Where the next run of exactly `length` dollars starts at or after `from`; -1 when there is none. */
function closingRun(text: string, from: number, length: number): number {
  const runs = /\$+/g;
  runs.lastIndex = from;
  for (let run = runs.exec(text); run; run = runs.exec(text)) if (run[0].length === length) return run.index;
  return -1;
}

/** The text cut into runs outside and inside math; a run of n dollars opens math up to the next run of exactly n. */
function mathPieces(text: string): Piece[] {
  const pieces: Piece[] = [];
  let plainStart = 0;
  let index = 0;
  while (index < text.length) {
    if (text[index] === "\\" && text[index + 1] === "$") {
      index += 2;
      continue;
    }
    if (text[index] !== "$") {
      index += 1;
      continue;
    }
    const fence = /^\$+/.exec(text.slice(index))![0].length;
    const end = closingRun(text, index + fence, fence);
    if (end < 0) {
      index += fence;
      continue;
    }
    if (index > plainStart) pieces.push({ text: text.slice(plainStart, index), math: false });
    const after = end + fence;
    pieces.push({ text: text.slice(index, after), math: true });
    index = after;
    plainStart = after;
  }
  if (plainStart < text.length) pieces.push({ text: text.slice(plainStart), math: false });
  return pieces;
}

/** The stored one-line text as Markdown: each "\n" outside math becomes a line break. */
export function expandLineBreaks(stored: string): string {
  return mathPieces(stored)
    .map((piece) => (piece.math ? piece.text : piece.text.replace(/\\n/g, "\n")))
    .join("");
}

/**
 * Markdown as the stored one-line text: trailing line breaks dropped, each line break outside math written as "\n";
 * one inside math is only white space to TeX, so it becomes a blank.
 */
export function collapseLineBreaks(markdown: string): string {
  return mathPieces(markdown.replace(/\n+$/, ""))
    .map((piece) => (piece.math ? piece.text.replace(/\s*\n\s*/g, " ") : piece.text.replace(/\n/g, "\\n")))
    .join("");
}
