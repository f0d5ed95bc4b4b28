import type { CardFieldStyle } from "../provider/types";

// The provider's fields are styled in RGB: the page theme's HSL colours are converted.

const HSL = /^hsla?\(\s*(-?[\d.]+)(?:deg)?[\s,]+([\d.]+)%[\s,]+([\d.]+)%/i;

/** "hsl(210, 50%, 40%)" as "rgb(51, 102, 153)"; any other notation is left as it is. */
export function hslToRgb(color: string): string {
  const match = HSL.exec(color.trim());
  if (!match) return color;
  const hue = (((Number(match[1]) % 360) + 360) % 360) / 360;
  const saturation = Number(match[2]) / 100;
  const lightness = Number(match[3]) / 100;
  const q = lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
  const p = 2 * lightness - q;
  const channel = (offset: number) => {
    let t = hue + offset;
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    const value = t < 1 / 6 ? p + (q - p) * 6 * t : t < 1 / 2 ? q : t < 2 / 3 ? p + (q - p) * (2 / 3 - t) * 6 : p;
    return Math.round(value * 255);
  };
  return saturation === 0
    ? `rgb(${Math.round(lightness * 255)}, ${Math.round(lightness * 255)}, ${Math.round(lightness * 255)})`
    : `rgb(${channel(1 / 3)}, ${channel(0)}, ${channel(-1 / 3)})`;
}

export function cardFieldStyle(theme: { text?: string; placeholder?: string; error?: string }): CardFieldStyle {
  return {
    base: {
      color: hslToRgb(theme.text || "#111111"),
      fontFamily: "inherit",
      fontSize: "17px",
      lineHeight: "24px",
      "::placeholder": { color: hslToRgb(theme.placeholder || "#777777") },
    },
    invalid: { color: hslToRgb(theme.error || "#d32f2f") },
  };
}
