// Finds the string attributes of a component element by its id in a doc's MDX text. Only the opening tags of
// the catalogue's components are read, so a small scanner does instead of a whole MDX parser.
export type Attributes = Record<string, string | true>;

export interface Block {
  name: string;
  attributes: Attributes;
}

const NAME = /[A-Za-z_][\w.:-]*/y;

function skipSpace(text: string, at: number): number {
  while (at < text.length && /\s/.test(text[at]!)) at++;
  return at;
}

/** The end of a braced expression starting at `at` (on "{"), honouring nested braces and quoted strings. */
function expressionEnd(text: string, at: number): number {
  let depth = 0;
  let quote: string | null = null;
  for (let i = at; i < text.length; i++) {
    const c = text[i]!;
    if (quote !== null) {
      if (c === '\\') i++;
      else if (c === quote) quote = null;
    } else if (c === '"' || c === "'" || c === '`') quote = c;
    else if (c === '{') depth++;
    else if (c === '}' && --depth === 0) return i + 1;
  }
  return -1;
}

function readExpression(raw: string): string | true | undefined {
  const inner = raw.slice(1, -1).trim();
  if (inner === 'true') return true;
  const quoted = /^(["'`])(.*)\1$/s.exec(inner);
  return quoted === null ? undefined : quoted[2];
}

/** The attributes of the opening tag whose name starts at `at`, or null when the tag is malformed. */
function readTag(text: string, at: number): { name: string; attributes: Attributes } | null {
  NAME.lastIndex = at;
  const name = NAME.exec(text)?.[0];
  if (name === undefined) return null;
  const attributes: Attributes = {};
  let i = at + name.length;
  for (;;) {
    i = skipSpace(text, i);
    if (i >= text.length) return null;
    if (text[i] === '>' || text.startsWith('/>', i)) return { name, attributes };
    NAME.lastIndex = i;
    const attribute = NAME.exec(text)?.[0];
    if (attribute === undefined) return null;
    i = skipSpace(text, i + attribute.length);
    if (text[i] !== '=') {
      attributes[attribute] = true;
      continue;
    }
    i = skipSpace(text, i + 1);
    const quote = text[i];
    if (quote === '"' || quote === "'") {
      const end = text.indexOf(quote, i + 1);
      if (end < 0) return null;
      attributes[attribute] = text.slice(i + 1, end);
      i = end + 1;
    } else if (quote === '{') {
      const end = expressionEnd(text, i);
      if (end < 0) return null;
      const value = readExpression(text.slice(i, end));
      if (value !== undefined) attributes[attribute] = value;
      i = end;
    } else {
      return null;
    }
  }
}

/** The first element named one of `names` whose `id` attribute is `id`, in any of the texts. */
export function findBlock(texts: (string | null)[], names: readonly string[], id: string): Block | null {
  for (const text of texts) {
    if (text === null) continue;
    for (let at = text.indexOf('<'); at >= 0; at = text.indexOf('<', at + 1)) {
      const tag = readTag(text, at + 1);
      if (tag !== null && names.includes(tag.name) && tag.attributes.id === id) return tag;
    }
  }
  return null;
}
