// A signature is either drawn strokes, each an SVG path in pad coordinates, or a typed name.

interface DrawnSignature {
  paths: string[];
  text: null;
  mode: "draw";
}

interface TypedSignature {
  paths: null;
  text: string;
  mode: "text";
}

export type SignatureValue = DrawnSignature | TypedSignature | null;

export interface PadPoint {
  x: number;
  y: number;
}

const coordinate = (value: number) => String(Math.round(value * 100) / 100);

/** A stroke as a path: a move to its first point, then a line to each following point. */
export function strokePath(points: readonly PadPoint[]): string {
  return points.map((point, index) => `${index === 0 ? "M" : "L"}${coordinate(point.x)} ${coordinate(point.y)}`).join(" ");
}

export const drawnSignature = (paths: string[]): SignatureValue => (paths.length > 0 ? { paths, text: null, mode: "draw" } : null);

/** A typed signature; a blank text is no signature. */
export const typedSignature = (text: string): SignatureValue => (text.trim() === "" ? null : { paths: null, text, mode: "text" });

/** The strokes and text of a stored value, whatever its shape. */
export function signatureParts(value: unknown): { paths: string[]; text: string } {
  if (typeof value !== "object" || value === null) return { paths: [], text: "" };
  const { paths, text } = value as { paths?: unknown; text?: unknown };
  return {
    paths: Array.isArray(paths) ? paths.filter((path): path is string => typeof path === "string") : [],
    text: typeof text === "string" ? text : "",
  };
}

/** Ink is white only on the theme named exactly dark. */
export const strokeColor = (themeName: string | undefined): string => (themeName === "dark" ? "#ffffff" : "#000000");

