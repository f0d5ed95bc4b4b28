// Colours are stored as "#" and six hexadecimal digits, eight when not opaque; the picker works in hue,
// saturation, brightness and opacity.

export interface HsvaColor {
  /** 0…360 */
  h: number;
  /** 0…1 */
  s: number;
  /** 0…1 */
  v: number;
  /** 0…1 */
  a: number;
}

const DEFAULT_COLOR = "#000000";

const hex2 = (value: number) => Math.round(Math.min(Math.max(value, 0), 255)).toString(16).padStart(2, "0");

export function hsvaToHex({ h, s, v, a }: HsvaColor): string {
  const channel = (n: number) => {
    const k = (n + h / 60) % 6;
    return 255 * (v - v * s * Math.max(0, Math.min(k, 4 - k, 1)));
  };
  const opaque = `#${hex2(channel(5))}${hex2(channel(3))}${hex2(channel(1))}`;
  return a >= 1 ? opaque : `${opaque}${hex2(a * 255)}`;
}

/** A stored colour read back; null for text that is not one. */
export function hexToHsva(text: unknown): HsvaColor | null {
  if (typeof text !== "string") return null;
  const match = /^#([0-9a-f]{6})([0-9a-f]{2})?$/i.exec(text.trim());
  if (!match) return null;
  const [r, g, b] = [0, 2, 4].map((at) => parseInt(match[1].slice(at, at + 2), 16) / 255);
  const max = Math.max(r, g, b);
  const delta = max - Math.min(r, g, b);
  let h = 0;
  if (delta > 0) {
    if (max === r) h = 60 * (((g - b) / delta) % 6);
    else if (max === g) h = 60 * ((b - r) / delta + 2);
    else h = 60 * ((r - g) / delta + 4);
  }
  return { h: (h + 360) % 360, s: max === 0 ? 0 : delta / max, v: max, a: match[2] ? parseInt(match[2], 16) / 255 : 1 };
}

/** The colour a field shows: its stored colour, else black. */
export const shownColor = (value: unknown): string => (hexToHsva(value) ? String(value).trim() : DEFAULT_COLOR);
