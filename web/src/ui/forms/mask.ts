// Formatting masks: "9" takes a digit, "A" a letter, "S" a letter or digit; any other mask character is written
// as it stands. A mask without any of these is a fixed prefix, shown beside the field rather than applied to it.

const TOKENS: Record<string, RegExp> = {
  "9": /^\p{Nd}$/u,
  A: /^\p{L}$/u,
  S: /^[\p{L}\p{Nd}]$/u,
};

/** Whether a character may fill a mask's token character ("9", "A" or "S"). */
export function fitsMaskToken(token: string, char: string | undefined): boolean {
  return char !== undefined && (TOKENS[token]?.test(char) ?? false);
}

export function maskHasTokens(mask: string): boolean {
  return Array.from(mask).some((char) => char in TOKENS);
}

export interface MaskedText {
  /** The text as the mask shows it. */
  masked: string;
  /** The characters that filled the mask's tokens. */
  unmasked: string;
}

/**
 * Formats typed text by a mask: the text is reduced to its letters, digits and underscores; each token takes the
 * next character that fits it (others are dropped); the literal characters before a filled token are written with
 * it; the result stops at the end of the mask.
 */
export function applyMask(text: string, mask: string): MaskedText {
  if (!maskHasTokens(mask)) return { masked: text, unmasked: text };
  const input = Array.from(text.replace(/[^\p{L}\p{Nd}_]/gu, ""));
  let masked = "";
  let unmasked = "";
  let literals = "";
  let next = 0;
  for (const char of mask) {
    const token = TOKENS[char];
    if (!token) {
      literals += char;
      continue;
    }
    while (next < input.length && !token.test(input[next])) next += 1;
    if (next >= input.length) break;
    masked += literals + input[next];
    unmasked += input[next];
    literals = "";
    next += 1;
  }
  return { masked, unmasked };
}
