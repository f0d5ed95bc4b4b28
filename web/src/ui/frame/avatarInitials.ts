import type transliterateText from "@sindresorhus/transliterate";

// Loaded at the first initials drawn: the library compiles its letter tables for every locale as it loads, which
// cost each page load tens of milliseconds, most of them on pages that show no avatar.
let transliterate: typeof transliterateText | undefined;
function transliterated(text: string): string {
  // eslint-disable-next-line @typescript-eslint/no-require-imports -- the bundler loads the module on this first call
  transliterate ??= (require("@sindresorhus/transliterate") as { default: typeof transliterateText }).default;
  return transliterate(text);
}

/** Avatar colours, chosen by the initials. */
const AVATAR_COLORS = Object.freeze([
  "#12b886",
  "#15aabf",
  "#228be6",
  "#4c6ef5",
  "#7950f2",
  "#be4bdb",
  "#e64980",
  "#fa5252",
  "#40c057",
  "#fd7e14",
]);

function initialOf(piece: string): string {
  const first = Array.from(piece)[0] ?? "";
  return transliterated(first.toLowerCase())
    .replace(/[\u0300-\u036f]/g, "")
    .toUpperCase();
}

/** Up to two initials of a name (else a username); a lower-case "a" without either. */
export function getInitials(name?: string | null, username?: string | null): string {
  const text = name || username;
  if (!text) return "a";
  const pieces = text.split(" ");
  const first = initialOf(pieces[0]);
  return pieces.length >= 2 ? first + initialOf(pieces[pieces.length - 1]) : first;
}

/** The colour of an avatar: the last digit of the initials' code points written one after the other. */
export function getAvatarColor(initials: string): string {
  const digits = Array.from(initials, (char) => String(char.codePointAt(0))).join("");
  const last = Number(digits.at(-1) ?? 0);
  return AVATAR_COLORS[last];
}

/**
 * The initials' font size in an avatar `box` pixels wide: one letter fills half the box, two letters share
 * about three quarters of it, so neither touches the edge of a small round avatar.
 */
export function initialsFontSize(box: number, initials: string, scale = 1): number {
  const letters = Array.from(initials).length;
  return Math.max(8, Math.round(box * (letters > 1 ? 0.36 : 0.46) * scale));
}
