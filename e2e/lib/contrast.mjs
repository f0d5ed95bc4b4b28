// @ts-check
// Text contrast as WCAG 2 defines it: relative luminance of sRGB colours, and the ratio (L1 + 0.05) / (L2 + 0.05).

/** @typedef {{ r: number, g: number, b: number, a: number }} Rgba channels 0..255, alpha 0..1 */

/**
 * Parses a computed CSS colour ("rgb(1, 2, 3)", "rgba(1, 2, 3, 0.5)", "transparent").
 * @param {string} css
 * @returns {Rgba}
 */
export function parseColor(css) {
  if (css === 'transparent') return { r: 0, g: 0, b: 0, a: 0 };
  const m = /^rgba?\(\s*([\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+)(?:\s*[,/]\s*([\d.]+%?))?\s*\)$/.exec(css.trim());
  if (!m) throw new Error(`not a computed colour: ${css}`);
  const alpha = m[4] === undefined ? 1 : m[4].endsWith('%') ? Number(m[4].slice(0, -1)) / 100 : Number(m[4]);
  return { r: Number(m[1]), g: Number(m[2]), b: Number(m[3]), a: alpha };
}

/**
 * Lays `top` over the opaque `bottom`.
 * @param {Rgba} top
 * @param {Rgba} bottom
 * @returns {Rgba}
 */
export function over(top, bottom) {
  const mix = (/** @type {number} */ t, /** @type {number} */ b) => t * top.a + b * (1 - top.a);
  return { r: mix(top.r, bottom.r), g: mix(top.g, bottom.g), b: mix(top.b, bottom.b), a: 1 };
}

/**
 * What shows through a stack of backgrounds, the element's own first and the page's white last.
 * @param {string[]} layers computed background colours from the element outwards
 */
export function shownBackground(layers) {
  /** @type {Rgba} */
  let shown = { r: 255, g: 255, b: 255, a: 1 };
  for (const layer of [...layers].reverse()) shown = over(parseColor(layer), shown);
  return shown;
}

/** @param {Rgba} c */
export function luminance(c) {
  const channel = (/** @type {number} */ v) => {
    const s = v / 255;
    return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

/**
 * The contrast ratio of two opaque colours, from 1 to 21.
 * @param {Rgba} a
 * @param {Rgba} b
 */
export function contrast(a, b) {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}
