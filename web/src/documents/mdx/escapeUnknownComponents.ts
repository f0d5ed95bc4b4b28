// Unknown capitalised tags are shown as text instead of failing the whole document. The tags are found with a
// small scanner of our own: the Markdown parser cannot be asked first, because an unknown tag is not an error to
// it and its tree no longer holds the tag's source text. Code (fenced blocks and code spans) is left alone: an
// escape there would show as the escape itself.

export interface Tag {
  start: number;
  end: number;
  name: string;
  closing: boolean;
  selfClosing: boolean;
}

type Piece = { kind: "text"; text: string } | { kind: "element"; open: Tag; close?: Tag; children: Piece[] };

const tagName = /[A-Za-z_$][\w$.:-]*/y;

/** The tag starting at `start` ("<"), ending at the first ">" outside quotes and braces; null when none. */
export function scanTag(text: string, start: number): Tag | null {
  let index = start + 1;
  while (text[index] === " ") index++;
  const closing = text[index] === "/";
  if (closing) index++;
  while (text[index] === " ") index++;
  tagName.lastIndex = index;
  const name = tagName.exec(text)?.[0] ?? "";
  index += name.length;
  let quote: string | null = null;
  let depth = 0;
  for (; index < text.length; index++) {
    const char = text[index];
    if (quote) {
      if (char === "\\") index++;
      else if (char === quote) quote = null;
    } else if (char === '"' || char === "'") quote = char;
    else if (char === "{") depth++;
    else if (char === "}") depth = Math.max(0, depth - 1);
    else if (char === ">" && depth === 0) {
      return { start, end: index + 1, name, closing, selfClosing: text[index - 1] === "/" };
    }
  }
  return null;
}

type Range = readonly [start: number, end: number];

const fenceOpening = /^ {0,3}(`{3,}|~{3,})/;

/** Where the fenced code blocks and code spans of a text are. */
function codeRanges(text: string): Range[] {
  const ranges: Range[] = [];
  let offset = 0;
  let fence: { marker: string; start: number } | null = null;
  let proseStart = 0;
  for (const line of text.split(/(?<=\n)/)) {
    const opening = fenceOpening.exec(line)?.[1];
    if (fence) {
      if (opening && opening[0] === fence.marker[0] && opening.length >= fence.marker.length && line.trim() === opening) {
        ranges.push([fence.start, offset + line.length]);
        fence = null;
        proseStart = offset + line.length;
      }
    } else if (opening) {
      ranges.push(...codeSpans(text, proseStart, offset));
      fence = { marker: opening, start: offset };
    }
    offset += line.length;
  }
  if (fence) ranges.push([fence.start, text.length]);
  else ranges.push(...codeSpans(text, proseStart, text.length));
  return ranges;
}

/** Code spans between two offsets: a run of backticks up to the next run of the same length. */
function codeSpans(text: string, from: number, to: number): Range[] {
  const spans: Range[] = [];
  const runs = [...text.slice(from, to).matchAll(/`+/g)].map((match) => ({ start: from + match.index, length: match[0].length }));
  for (let index = 0; index < runs.length; index++) {
    const close = runs.findIndex((run, at) => at > index && run.length === runs[index].length);
    if (close < 0) continue;
    spans.push([runs[index].start, runs[close].start + runs[close].length]);
    index = close;
  }
  return spans;
}

interface Parsed {
  pieces: Piece[];
  position: number;
  close?: Tag;
}

/** The next "<" outside code. */
function nextTagStart(text: string, code: readonly Range[], from: number): number {
  let position = text.indexOf("<", from);
  while (position >= 0) {
    const inside = code.find(([start, end]) => position >= start && position < end);
    if (!inside) return position;
    position = text.indexOf("<", inside[1]);
  }
  return -1;
}

/** Text runs and elements up to the closing tag of `closeName` (or the end); null when a "<" has no match. */
function parsePieces(text: string, code: readonly Range[], position: number, closeName: string | null): Parsed | null {
  const pieces: Piece[] = [];
  while (position < text.length) {
    const lt = nextTagStart(text, code, position);
    if (lt < 0) break;
    if (lt > position) pieces.push({ kind: "text", text: text.slice(position, lt) });
    const tag = scanTag(text, lt);
    if (!tag) return null;
    if (tag.closing) {
      if (closeName !== null && tag.name === closeName) return { pieces, position: tag.end, close: tag };
      // A closing tag without an opener is text.
      pieces.push({ kind: "text", text: text.slice(tag.start, tag.end) });
      position = tag.end;
      continue;
    }
    if (tag.selfClosing) {
      pieces.push({ kind: "element", open: tag, children: [] });
      position = tag.end;
      continue;
    }
    const inner = parsePieces(text, code, tag.end, tag.name);
    if (!inner?.close) return null;
    pieces.push({ kind: "element", open: tag, close: inner.close, children: inner.pieces });
    position = inner.position;
  }
  if (closeName !== null) return null;
  if (position < text.length) pieces.push({ kind: "text", text: text.slice(position) });
  return { pieces, position: text.length };
}

// Braces too: an escaped tag's attribute in braces would otherwise be read as an expression in the text.
const entities: Record<string, string> = { "&": "&amp;", "<": "&lt;", ">": "&gt;", "{": "&#123;", "}": "&#125;" };
const escapeTag = (source: string) => source.replace(/[&<>{}]/g, (char) => entities[char]);

function serialise(text: string, pieces: Piece[], known: ReadonlySet<string>): string {
  return pieces
    .map((piece) => {
      if (piece.kind === "text") return piece.text;
      const unknown = /^[A-Z]/.test(piece.open.name) && !known.has(piece.open.name);
      const show = (tag: Tag) => {
        const source = text.slice(tag.start, tag.end);
        return unknown ? escapeTag(source) : source;
      };
      return show(piece.open) + serialise(text, piece.children, known) + (piece.close ? show(piece.close) : "");
    })
    .join("");
}

/** The text with the tags of unknown capitalised components escaped; unchanged when any "<" cannot be matched. */
export function escapeUnknownComponents(text: string, knownComponents: ReadonlySet<string>): string {
  if (!/<\s*[A-Z]/.test(text)) return text;
  const parsed = parsePieces(text, codeRanges(text), 0, null);
  return parsed ? serialise(text, parsed.pieces, knownComponents) : text;
}
