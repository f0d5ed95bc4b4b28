// "Fill in blanks": the question's text with "___" for each blank and line breaks between lines.

export type FillPiece = { type: "text"; text: string } | { type: "blank"; index: number } | { type: "break" };

/** The text in pieces: texts, blanks numbered from 0 in order, and line breaks. */
export function fillPieces(text: string): FillPiece[] {
  const pieces: FillPiece[] = [];
  let blanks = 0;
  text.split(/\r\n|\n|\r/).forEach((line, lineIndex) => {
    if (lineIndex > 0) pieces.push({ type: "break" });
    line.split("___").forEach((part, partIndex) => {
      if (partIndex > 0) pieces.push({ type: "blank", index: blanks++ });
      if (part !== "") pieces.push({ type: "text", text: part });
    });
  });
  return pieces;
}

/** A blank expecting a whole number gets the numeric keyboard. */
export const isIntegerAnswer = (expected: string | undefined) => expected !== undefined && /^\s*-?\d+\s*$/.test(expected);
