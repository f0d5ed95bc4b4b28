import { parser as markdownParser } from "@lezer/markdown";

// Where the source view colours component markup and mathematics. Plain ranges over the text, so that the view
// only turns them into marks and the rules can be checked without one.

export interface MarkRange {
  from: number;
  to: number;
  className: string;
}

const componentTagStart = /<\/?[A-Z]/g;
const JSX_TEXT_PARSE_BUDGET_MS = 1000;

interface ScannedTag {
  start: number;
  /** After ">" or "/>"; the text's end for a tag that is not finished yet. */
  end: number;
  name: string;
  closing: boolean;
  selfClosing: boolean;
  marks: MarkRange[];
}

const mark = (from: number, to: number, className: string): MarkRange => ({ from, to, className });

/** A quoted text starting at `at`; its end (after the closing quote, or the text's end). */
function quotedEnd(text: string, at: number): number {
  const close = text.indexOf(text[at], at + 1);
  return close < 0 ? text.length : close + 1;
}

function scanComponentTag(text: string, start: number): ScannedTag {
  const closing = text[start + 1] === "/";
  const nameStart = start + (closing ? 2 : 1);
  const name = /^[A-Za-z][\w.]*/.exec(text.slice(nameStart))![0];
  const marks = [mark(start, nameStart, "cm-mdx-punctuation"), mark(nameStart, nameStart + name.length, "cm-mdx-component")];
  let index = nameStart + name.length;
  while (index < text.length) {
    const char = text[index];
    if (char === ">" || (char === "/" && text[index + 1] === ">")) {
      const end = char === ">" ? index + 1 : index + 2;
      marks.push(mark(index, end, "cm-mdx-punctuation"));
      return { start, end, name, closing, selfClosing: char === "/", marks };
    }
    if (char === '"' || char === "'") {
      const end = quotedEnd(text, index);
      marks.push(mark(index, end, "cm-mdx-string"));
      index = end;
    } else if (char === "{") {
      index = scanExpression(text, index, marks);
    } else if (char === "=") {
      marks.push(mark(index, index + 1, "cm-mdx-punctuation"));
      index++;
    } else if (/[A-Za-z_]/.test(char)) {
      const attribute = /^[\w:.-]+/.exec(text.slice(index))![0];
      marks.push(mark(index, index + attribute.length, "cm-mdx-attribute"));
      index += attribute.length;
    } else index++;
  }
  return { start, end: text.length, name, closing, selfClosing: false, marks };
}

/** A brace expression from its "{": its braces, its body and the quoted texts inside; returns the end. */
function scanExpression(text: string, open: number, marks: MarkRange[]): number {
  let depth = 0;
  let index = open;
  const strings: MarkRange[] = [];
  while (index < text.length) {
    const char = text[index];
    if (char === '"' || char === "'" || char === "`") {
      const end = quotedEnd(text, index);
      strings.push(mark(index, end, "cm-mdx-string"));
      index = end;
      continue;
    }
    if (char === "{") depth++;
    else if (char === "}" && --depth === 0) {
      marks.push(mark(open, open + 1, "cm-mdx-punctuation"));
      if (index > open + 1) marks.push(mark(open + 1, index, "cm-mdx-expression"));
      marks.push(...strings, mark(index, index + 1, "cm-mdx-punctuation"));
      return index + 1;
    }
    index++;
  }
  marks.push(mark(open, open + 1, "cm-mdx-punctuation"));
  if (text.length > open + 1) marks.push(mark(open + 1, text.length, "cm-mdx-expression"));
  marks.push(...strings);
  return text.length;
}

/** Strong and emphasised runs of a piece of Markdown, without their markers; none when parsing runs too long. */
export function markdownEmphasis(source: string, offset: number, budgetMs = JSX_TEXT_PARSE_BUDGET_MS): MarkRange[] {
  const parse = markdownParser.startParse(source);
  const deadline = Date.now() + budgetMs;
  let tree = parse.advance();
  while (!tree) {
    if (Date.now() > deadline) return [];
    tree = parse.advance();
  }
  const marks: MarkRange[] = [];
  tree.iterate({
    enter: (node) => {
      const className = node.name === "StrongEmphasis" ? "cm-mdx-jsx-strong" : node.name === "Emphasis" ? "cm-mdx-jsx-emphasis" : null;
      if (!className) return;
      const markers = node.node.getChildren("EmphasisMark");
      const from = markers[0]?.to ?? node.from;
      const to = markers.length > 1 ? markers[markers.length - 1].from : node.to;
      if (to > from) marks.push(mark(offset + from, offset + to, className));
    },
  });
  return marks;
}

function jsxText(text: string, from: number, to: number): MarkRange[] {
  const segment = text.slice(from, to);
  const leading = segment.length - segment.trimStart().length;
  const trimmed = segment.trim();
  if (!trimmed) return [];
  const start = from + leading;
  return [mark(start, start + trimmed.length, "cm-mdx-jsx-text"), ...markdownEmphasis(trimmed, start)];
}

/** Component tags (capitalised names only) and the text inside component elements. */
export function mdxDecorationRanges(text: string): MarkRange[] {
  const marks: MarkRange[] = [];
  const open: string[] = [];
  let textStart = 0;
  componentTagStart.lastIndex = 0;
  for (let found = componentTagStart.exec(text); found; found = componentTagStart.exec(text)) {
    const tag = scanComponentTag(text, found.index);
    if (open.length > 0) marks.push(...jsxText(text, textStart, tag.start));
    marks.push(...tag.marks);
    if (tag.closing) {
      const at = open.lastIndexOf(tag.name);
      if (at >= 0) open.length = at;
    } else if (!tag.selfClosing && tag.end <= text.length && text[tag.end - 1] === ">") open.push(tag.name);
    textStart = tag.end;
    componentTagStart.lastIndex = tag.end;
  }
  if (open.length > 0) marks.push(...jsxText(text, textStart, text.length));
  return marks;
}

const isEscaped = (text: string, at: number) => {
  let backslashes = 0;
  for (let index = at - 1; index >= 0 && text[index] === "\\"; index--) backslashes++;
  return backslashes % 2 === 1;
};

const singleDollarOpensAfter = /[\s([{"'`]/;

function nextUnescaped(text: string, needle: string, from: number, stop = text.length): number {
  for (let index = text.indexOf(needle, from); index >= 0 && index < stop; index = text.indexOf(needle, index + 1)) {
    if (!isEscaped(text, index)) return index;
  }
  return -1;
}

/** Inline "$…$" on one line and display "$$…$$"; prices and unclosed dollars mark nothing. */
export function mathRanges(text: string): MarkRange[] {
  const marks: MarkRange[] = [];
  let index = 0;
  while (index < text.length) {
    const dollar = text.indexOf("$", index);
    if (dollar < 0) break;
    if (isEscaped(text, dollar)) {
      index = dollar + 1;
      continue;
    }
    if (text[dollar + 1] === "$") {
      const close = nextUnescaped(text, "$$", dollar + 2);
      if (close < 0) {
        index = dollar + 2;
        continue;
      }
      marks.push(mark(dollar, close + 2, "cm-source-math"));
      index = close + 2;
      continue;
    }
    if (dollar > 0 && !singleDollarOpensAfter.test(text[dollar - 1])) {
      index = dollar + 1;
      continue;
    }
    const lineEnd = text.indexOf("\n", dollar);
    const stop = lineEnd < 0 ? text.length : lineEnd;
    let close = nextUnescaped(text, "$", dollar + 1, stop);
    while (close >= 0 && text[close + 1] === "$") close = nextUnescaped(text, "$", close + 2, stop);
    if (close < 0) {
      index = dollar + 1;
      continue;
    }
    marks.push(mark(dollar, close + 1, "cm-source-math"));
    index = close + 1;
  }
  return marks;
}
