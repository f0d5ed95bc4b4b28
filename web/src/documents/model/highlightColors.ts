// Colours of highlights and coloured text, chosen by a leading colour emoji; shared with the editor's colour menus.

export interface HighlightColorOption {
  key: string;
  emoji: string;
  label: string;
  background: string;
  textColor: string;
}

export const HIGHLIGHT_COLOR_OPTIONS: readonly HighlightColorOption[] = [
  { key: "red", emoji: "🔴", label: "Red", background: "#fee2e2", textColor: "#b91c1c" },
  { key: "orange", emoji: "🟠", label: "Orange", background: "#ffedd5", textColor: "#c2410c" },
  { key: "yellow", emoji: "🟡", label: "Yellow", background: "#fef3c7", textColor: "#92400e" },
  { key: "green", emoji: "🟢", label: "Green", background: "#dcfce7", textColor: "#166534" },
  { key: "blue", emoji: "🔵", label: "Blue", background: "#dbeafe", textColor: "#1d4ed8" },
  { key: "purple", emoji: "🟣", label: "Purple", background: "#ede9fe", textColor: "#5b21b6" },
];

export const DEFAULT_HIGHLIGHT_COLOR_KEY = "yellow";

const defaultOption = HIGHLIGHT_COLOR_OPTIONS.find((option) => option.key === DEFAULT_HIGHLIGHT_COLOR_KEY)!;

export function getHighlightColor(key: string | null | undefined): HighlightColorOption {
  return HIGHLIGHT_COLOR_OPTIONS.find((option) => option.key === key) ?? defaultOption;
}

export interface ColoredText {
  color: HighlightColorOption;
  /** The text without its leading emoji. */
  text: string;
  /** Whether an emoji chose the colour. */
  explicit: boolean;
}

function leadingColor(text: string): HighlightColorOption | undefined {
  return HIGHLIGHT_COLOR_OPTIONS.find((option) => text.startsWith(option.emoji));
}

/** Splits a marked text's leading colour emoji off; without one the colour is yellow. */
export function parseHighlightColorText(text: string): ColoredText {
  const color = leadingColor(text);
  if (!color) return { color: defaultOption, text, explicit: false };
  return { color, text: text.slice(color.emoji.length), explicit: true };
}

/** Marks written back to back ("==🔴a====🟢b==") arrive as one marked text; this splits it at each joint. */
export function splitAdjacentHighlightText(text: string): string[] {
  const parts: string[] = [];
  let start = 0;
  let from = 0;
  for (;;) {
    const joint = text.indexOf("====", from);
    if (joint < 0) break;
    if (leadingColor(text.slice(joint + 4))) {
      parts.push(text.slice(start, joint));
      start = joint + 4;
    }
    from = joint + 1;
  }
  parts.push(text.slice(start));
  return parts;
}
