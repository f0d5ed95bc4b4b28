// The style variables that carry a colour on plain text while it waits to become coloured text.
import type { ColorMarkType } from "@/documents/mdx/mdxText";

const HIGHLIGHT_COLOR_VARIABLE = "--velkora-highlight-color";
const TEXT_COLOR_VARIABLE = "--velkora-text-color";

export const colorVariableOf = (type: ColorMarkType) => (type === "mark" ? HIGHLIGHT_COLOR_VARIABLE : TEXT_COLOR_VARIABLE);

/** A style text split into the colour it names (by its variable) and the rest. */
export function readColorStyle(style: string): { type: ColorMarkType; key: string; rest: string } | null {
  const declarations = style.split(";").map((part) => part.trim()).filter(Boolean);
  for (const type of ["textColor", "mark"] as const) {
    const found = declarations.find((declaration) => declaration.startsWith(`${colorVariableOf(type)}:`));
    if (found) {
      return { type, key: found.slice(found.indexOf(":") + 1).trim(), rest: declarations.filter((declaration) => declaration !== found).join("; ") };
    }
  }
  return null;
}

