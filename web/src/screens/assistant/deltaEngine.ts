// The assistant's edits ("deltas") applied to the text a request started from: each target is located exactly,
// then ignoring indentation and blank lines, then by line-window similarity.
import { levenshtein } from "./levenshtein";

const DELTA_OPERATIONS = ["REPLACE", "INSERT_BEFORE", "INSERT_AFTER", "DELETE", "APPEND", "PREPEND"] as const;
type DeltaOperation = (typeof DELTA_OPERATIONS)[number];

export interface Delta {
  operation: string;
  target?: string | null;
  content?: string | null;
  contextBefore?: string | null;
  contextAfter?: string | null;
}

type MatchMethod = "exact" | "normalized" | "fuzzy" | "context" | "none" | `context-${"exact" | "normalized" | "fuzzy"}`;

export interface Match {
  found: boolean;
  index: number;
  endIndex: number;
  score: number;
  method: MatchMethod;
  original?: string[];
}

export const MISSING_TARGET = "Missing target";
export const TARGET_NOT_FOUND = "Target not found";
export const UNKNOWN_OPERATION = "Unknown operation";

type DeltaResult =
  | { deltaIndex: number; operation: string; success: true; content: string; method: MatchMethod | null; score: number }
  | { deltaIndex: number; operation: string; success: false; content: string; reason: string };

export interface DeltaApplication {
  content: string;
  success: boolean;
  partialSuccess: boolean;
  results: DeltaResult[];
}

const DEFAULT_THRESHOLD = 0.6;
const WHOLE_TEXT_THRESHOLD = 0.7;
const CONTEXT_THRESHOLD = 0.8;

const NOT_FOUND: Match = { found: false, index: -1, endIndex: -1, score: 0, method: "none" };

const splitLines = (text: string) => text.replace(/\r\n?/g, "\n").split("\n");

function normalizeText(text: string): string {
  return splitLines(text)
    .map((line) => line.trim())
    .filter((line) => line !== "")
    .join("\n");
}

/** The normalised text with, for each of its characters, the position of that character in the original. */
function normalizeWithPositions(text: string): { normalized: string; positions: number[] } {
  let normalized = "";
  const positions: number[] = [];
  const linePattern = /[^\r\n]*(\r\n|\r|\n|$)/g;
  for (let match = linePattern.exec(text); match && match[0] !== ""; match = linePattern.exec(text)) {
    const start = match.index;
    const line = match[0].slice(0, match[0].length - match[1].length);
    const lead = line.length - line.trimStart().length;
    const trimmed = line.trim();
    if (trimmed !== "") {
      if (normalized !== "") {
        // The joining line feed stands for the line break that ended the previous kept line.
        normalized += "\n";
        positions.push(positions[positions.length - 1] + 1);
      }
      for (let i = 0; i < trimmed.length; i++) positions.push(start + lead + i);
      normalized += trimmed;
    }
    if (match[1] === "") break;
  }
  return { normalized, positions };
}

function exactMatch(text: string, target: string): Match | null {
  const index = text.indexOf(target);
  return index < 0 ? null : { found: true, index, endIndex: index + target.length, score: 1, method: "exact" };
}

// The match is mapped back through the original positions of its first and last characters, so that indentation
// and blank lines before or inside it never shift the range.
function normalizedMatch(text: string, target: string): Match | null {
  const wanted = normalizeText(target);
  if (wanted === "") return null;
  const { normalized, positions } = normalizeWithPositions(text);
  const at = normalized.indexOf(wanted);
  if (at < 0) return null;
  return { found: true, index: positions[at], endIndex: positions[at + wanted.length - 1] + 1, score: 0.95, method: "normalized" };
}

function similarity(a: string, b: string): number {
  const longest = Math.max(a.length, b.length);
  return longest === 0 ? 1 : (longest - levenshtein(a, b)) / longest;
}

/**
 * For each window of lines, the highest similarity it could have: its edit distance to the target is at least
 * the difference of their lengths and half the difference of their character counts. Both are kept as the
 * window slides, one line in and one out.
 */
function windowBounds(trimmed: readonly string[], size: number, wanted: string): number[] {
  const diff = new Int32Array(0x10000);
  let chars = 0;
  let l1 = 0;
  for (let i = 0; i < wanted.length; i++) {
    const code = wanted.charCodeAt(i);
    if (code === 10) continue;
    diff[code]--;
    l1++;
  }
  const wantedBreaks = wanted === "" ? 0 : wanted.split("\n").length - 1;
  let filled = 0;
  const slide = (line: string, step: 1 | -1) => {
    if (line === "") return;
    filled += step;
    chars += step * line.length;
    for (let i = 0; i < line.length; i++) {
      const code = line.charCodeAt(i);
      l1 += step === 1 ? (diff[code] >= 0 ? 1 : -1) : diff[code] > 0 ? -1 : 1;
      diff[code] += step;
    }
  };
  const bounds: number[] = [];
  for (let i = 0; i < size - 1 && i < trimmed.length; i++) slide(trimmed[i], 1);
  for (let start = 0; start + size <= trimmed.length; start++) {
    slide(trimmed[start + size - 1], 1);
    const breaks = Math.max(0, filled - 1);
    const length = chars + breaks;
    const longest = Math.max(length, wanted.length);
    const least = Math.max(Math.abs(length - wanted.length), Math.ceil((l1 + Math.abs(breaks - wantedBreaks)) / 2));
    bounds.push(longest === 0 ? 1 : (longest - least) / longest);
    slide(trimmed[start], -1);
  }
  return bounds;
}

/** The window of lines most like the target, the most promising windows first; those that cannot win are skipped. */
function fuzzyMatch(text: string, target: string, threshold: number): Match {
  const wanted = normalizeText(target);
  const size = wanted === "" ? 1 : wanted.split("\n").length;
  const lines = text.split("\n");
  const trimmed = lines.map((line) => line.trim());
  const bounds = windowBounds(trimmed, size, wanted);
  const order = bounds.map((_, start) => start).sort((a, b) => bounds[b] - bounds[a] || a - b);
  let best = -1;
  let bestStart = -1;
  for (const start of order) {
    if (bounds[start] < best) break;
    if (bounds[start] === best && start > bestStart) continue;
    const run = trimmed.slice(start, start + size).filter((line) => line !== "").join("\n");
    const score = similarity(run, wanted);
    if (score > best || (score === best && start < bestStart)) {
      best = score;
      bestStart = start;
    }
  }
  if (bestStart < 0 || best < threshold) return { ...NOT_FOUND, score: Math.max(best, 0) };
  let at = 0;
  for (let i = 0; i < bestStart; i++) at += lines[i].length + 1;
  const last = bestStart + size - 1;
  let end = at;
  for (let i = bestStart; i < last; i++) end += lines[i].length + 1;
  return {
    found: true,
    index: at,
    endIndex: end + lines[last].replace(/\r$/, "").length,
    score: best,
    method: "fuzzy",
    original: lines.slice(bestStart, last + 1),
  };
}

export function findTarget(text: string, target: string, threshold = DEFAULT_THRESHOLD): Match {
  return exactMatch(text, target) ?? normalizedMatch(text, target) ?? fuzzyMatch(text, target, threshold);
}

export function locateDelta(text: string, delta: Delta): Match | { error: string } {
  const target = delta.target ?? "";
  const combined = [delta.contextBefore, target, delta.contextAfter].filter((part): part is string => !!part).join("\n");
  if (combined !== "" && combined !== target) {
    const whole = text.indexOf(combined);
    const inside = combined.indexOf(target);
    if (whole >= 0 && inside >= 0) {
      return { found: true, index: whole + inside, endIndex: whole + inside + target.length, score: 1, method: "context" };
    }
    const outer = findTarget(text, combined, CONTEXT_THRESHOLD);
    if (outer.found) {
      const inner = findTarget(text.slice(outer.index, outer.endIndex), target, CONTEXT_THRESHOLD);
      if (inner.found) {
        return {
          ...inner,
          index: inner.index + outer.index,
          endIndex: inner.endIndex + outer.index,
          score: Math.min(inner.score, outer.score),
          method: `context-${outer.method as "exact" | "normalized" | "fuzzy"}`,
        };
      }
    }
  }
  if (target === "") return { error: MISSING_TARGET };
  const match = findTarget(text, target, WHOLE_TEXT_THRESHOLD);
  return match.found ? match : { error: TARGET_NOT_FOUND };
}

const isBlank = (line: string) => line.trim() === "";
const isHeading = (line: string) => /^\s*#{1,6}\s+\S/.test(line);
const isLoneTag = (line: string) => /^\s*<\/?[A-Z][\w.]*(\s[^<>]*)?\/?>\s*$/.test(line);
const isTrailer = (line: string) => isBlank(line) || isHeading(line) || isLoneTag(line);

/** A deletion never takes the heading or tag that follows the paragraph it names. */
function trimDeleteTarget(target: string): string {
  const lines = target.split("\n");
  let keep = lines.length;
  while (keep > 0 && isTrailer(lines[keep - 1]) && lines.slice(0, keep - 1).some((line) => !isTrailer(line))) keep--;
  if (keep === lines.length || keep === 0) return target;
  return `${lines.slice(0, keep).join("\n")}\n\n`;
}

function deleteRange(text: string, start: number, end: number): string {
  const lineStart = text.lastIndexOf("\n", start - 1) + 1;
  const endsWithBreak = end > start && text[end - 1] === "\n";
  const lineEnd = endsWithBreak ? end - 1 : text.indexOf("\n", end) < 0 ? text.length : text.indexOf("\n", end);
  const wholeLines = text.slice(lineStart, start).trim() === "" && text.slice(end, lineEnd).trim() === "";
  if (!wholeLines) return text.slice(0, start) + text.slice(end);
  const before = text.slice(0, lineStart);
  const after = text.slice(Math.min(lineEnd + 1, text.length));
  if (before !== "" && after !== "") {
    return /\n\s*\n$/.test(before) && after.startsWith("\n") ? before + after.replace(/^\n+/, "") : before + after;
  }
  if (before !== "") return before.replace(/\n+$/, "");
  return after.replace(/^\n+/, "");
}

function applyAt(operation: DeltaOperation, text: string, match: Match, content: string): string {
  const { index: s, endIndex: e } = match;
  switch (operation) {
    case "REPLACE":
      return text.slice(0, s) + content + text.slice(e);
    case "INSERT_BEFORE":
      return `${text.slice(0, s)}${content}\n${text.slice(s)}`;
    case "INSERT_AFTER":
      return `${text.slice(0, e)}\n${content}${text.slice(e)}`;
    case "DELETE":
      return deleteRange(text, s, e);
    case "APPEND":
    case "PREPEND":
      return text;
  }
}

function applyOne(text: string, delta: Delta, deltaIndex: number): { text: string; result: DeltaResult } {
  const operation = String(delta.operation ?? "").toUpperCase();
  const content = delta.content ?? "";
  const fail = (reason: string) => ({ text, result: { deltaIndex, operation, success: false as const, content, reason } });
  const succeed = (next: string, match: Match | null) => ({
    text: next,
    result: { deltaIndex, operation, success: true as const, content, method: match?.method ?? null, score: match?.score ?? 1 },
  });
  if (!(DELTA_OPERATIONS as readonly string[]).includes(operation)) return fail(UNKNOWN_OPERATION);
  if (operation === "APPEND") return succeed(`${text}\n\n${content}`, null);
  if (operation === "PREPEND") return succeed(`${content}\n\n${text}`, null);
  const located = locateDelta(text, operation === "DELETE" && delta.target ? { ...delta, target: trimDeleteTarget(delta.target) } : delta);
  if ("error" in located) return fail(located.error);
  return succeed(applyAt(operation as DeltaOperation, text, located, content), located);
}

/** The deltas one after the other; a failed one leaves the text as it was and the rest still run. */
export function applyDeltas(text: string, deltas: readonly Delta[]): DeltaApplication {
  let working = text;
  const results: DeltaResult[] = [];
  deltas.forEach((delta, index) => {
    const step = applyOne(working, delta, index);
    working = step.text;
    results.push(step.result);
  });
  const succeeded = results.filter((result) => result.success).length;
  return { content: working, success: succeeded === results.length, partialSuccess: succeeded > 0 && succeeded < results.length, results };
}
