// The words of a "Build sentence" question. A word may carry a language tag, written "(word)[lang]"; a math span
// "$...$" is one word; a run of punctuation is one word; emphasis around several words is carried onto each.

export interface SentenceToken {
  /** What the reader sees and moves, markup included. */
  text: string;
  /** The word itself, for comparing: no emphasis markers, no language tag. */
  word: string;
  language: string | null;
}

const TAGGED = /^\(([^()]*)\)\[([A-Za-z]{2,3}(?:-[A-Za-z0-9]{2,8})*)\]/;
const MATH = /^\$[^$\s](?:[^$]*[^$\s])?\$/;
const PUNCTUATION = /^[.,!?;:]+/;
const EMPHASIS_OPEN = /^(\*\*\*|\*\*|\*|___|__|_|~~)(?=\S)/;

function plainToken(text: string, language: string | null = null): SentenceToken {
  return { text, word: cleanWord(text), language };
}

/** A word without its emphasis markers and language tag. */
function cleanWord(text: string): string {
  const tagged = TAGGED.exec(text);
  const inner = tagged && tagged[0].length === text.length ? tagged[1] : text;
  return inner.replace(/^(\*\*\*|\*\*|\*|___|__|_|~~)(.+?)\1$/, "$2");
}

function emphasised(marker: string, words: string): SentenceToken[] {
  return tokenizeSentence(words).map((token) => ({ ...token, text: `${marker}${token.text}${marker}` }));
}

/** The tokens of one text, in order. */
export function tokenizeSentence(text: string): SentenceToken[] {
  const tokens: SentenceToken[] = [];
  let rest = text;
  while (rest.length > 0) {
    const space = /^\s+/.exec(rest);
    if (space) {
      rest = rest.slice(space[0].length);
      continue;
    }
    const tagged = TAGGED.exec(rest);
    if (tagged) {
      for (const word of tagged[1].split(/\s+/).filter(Boolean)) tokens.push({ text: `(${word})[${tagged[2]}]`, word: cleanWord(word), language: tagged[2] });
      rest = rest.slice(tagged[0].length);
      continue;
    }
    const math = MATH.exec(rest);
    if (math) {
      tokens.push(plainToken(math[0]));
      rest = rest.slice(math[0].length);
      continue;
    }
    const open = EMPHASIS_OPEN.exec(rest);
    if (open) {
      const marker = open[1];
      const close = rest.indexOf(marker, marker.length);
      const inner = close > marker.length ? rest.slice(marker.length, close) : null;
      if (inner !== null && !/\s$/.test(inner) && /\s/.test(inner)) {
        tokens.push(...emphasised(marker, inner));
        rest = rest.slice(close + marker.length);
        continue;
      }
    }
    const punctuation = PUNCTUATION.exec(rest);
    if (punctuation) {
      tokens.push(plainToken(punctuation[0]));
      rest = rest.slice(punctuation[0].length);
      continue;
    }
    const word = /^[^\s.,!?;:]+/.exec(rest)!;
    tokens.push(plainToken(word[0]));
    rest = rest.slice(word[0].length);
  }
  return tokens;
}

/** The tokens of an author's `items` or `answer`: a list of texts or one text. */
export function tokensOf(value: unknown): SentenceToken[] {
  if (Array.isArray(value)) return value.flatMap((item) => (typeof item === "string" || typeof item === "number" ? tokenizeSentence(String(item)) : []));
  return typeof value === "string" ? tokenizeSentence(value) : [];
}

const compact = (text: string) => text.replace(/\s+/g, "").toLocaleLowerCase();

/** The built sentence is right when its words, joined and cleaned, equal the cleaned answer; case does not count. */
export function checkSentence(words: readonly string[], answer: unknown): "CORRECT" | "WRONG" {
  const built = compact(words.map(cleanWord).join(""));
  const expected = compact(tokensOf(answer).map((token) => token.word).join(""));
  return built === expected ? "CORRECT" : "WRONG";
}

export type SentenceSlot = { fixed: true; text: string } | { fixed: false };

/**
 * The shape of the sentence: null when every answer word is among the source words (the reader builds freely),
 * else one slot per answer word, fixed (shown) when the source does not offer it.
 */
export function sentenceSlots(source: readonly SentenceToken[], answer: readonly SentenceToken[]): SentenceSlot[] | null {
  const offered = new Map<string, number>();
  for (const token of source) offered.set(token.text, (offered.get(token.text) ?? 0) + 1);
  const remaining = new Map(offered);
  const slots: SentenceSlot[] = answer.map((token) => {
    const left = remaining.get(token.text) ?? 0;
    if (left > 0) {
      remaining.set(token.text, left - 1);
      return { fixed: false };
    }
    return { fixed: true, text: token.text };
  });
  return slots.every((slot) => !slot.fixed) ? null : slots;
}

/** The sentence's words: with slots, the fixed words in place and the placed words in the blanks, in order. */
export function sentenceWords(placed: readonly string[], slots: readonly SentenceSlot[] | null): string[] {
  if (!slots) return [...placed];
  let next = 0;
  return slots.flatMap((slot) => {
    if (slot.fixed) return [slot.text];
    const word = placed[next++];
    return word === undefined ? [] : [word];
  });
}

/** Adds a word; with slots, a word beyond the last blank takes the place of the last filled one. */
export function placeWord<T>(placed: readonly T[], word: T, blanks: number | null): T[] {
  if (blanks !== null && blanks > 0 && placed.length >= blanks) return [...placed.slice(0, blanks - 1), word];
  return [...placed, word];
}

/** A uniform shuffle (Fisher-Yates). */
export function shuffled<T>(items: readonly T[], random: () => number = Math.random): T[] {
  const list = [...items];
  for (let index = list.length - 1; index > 0; index--) {
    const other = Math.floor(random() * (index + 1));
    [list[index], list[other]] = [list[other], list[index]];
  }
  return list;
}
