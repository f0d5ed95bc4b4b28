import { getFontSize, type FontSizeTokens, type SizeTokens } from "tamagui";

/** A numbered token moved by whole steps ("$5" two steps smaller is "$3"); never below "$0". */
export function shiftToken(token: string, steps: number): string {
  const step = token === "$true" ? 4 : Number(token.replace(/^\$/, ""));
  if (!Number.isFinite(step)) return token;
  return `$${Math.max(0, Math.round(step) + steps)}`;
}

/** The font size in pixels that a size token stands for. */
export function fontSizeOf(size: SizeTokens | FontSizeTokens | number | undefined): number {
  if (typeof size === "number") return size;
  return getFontSize((size ?? "$true") as FontSizeTokens);
}
