import { HighlightStyle } from "@codemirror/language";
import { EditorView } from "@codemirror/view";
import { tags } from "@lezer/highlight";

// The source view's two looks, chosen by the system's colour scheme.

interface SyntaxColors {
  accent: string;
  attribute: string;
  heading: string;
  inlineCode: string;
  link: string;
  marker: string;
  string: string;
}

interface Palette {
  page: string;
  panel: string;
  source: string;
  text: string;
  gutter: string;
  gutterText: string;
  border: string;
  mathBackground: string;
  mathBorder: string;
  component: string;
  attribute: string;
  string: string;
  expression: string;
  punctuation: string;
  secondaryButtonText: string;
}

const syntax: Record<"light" | "dark", SyntaxColors> = {
  light: { accent: "#2563eb", attribute: "#b45309", heading: "#0f172a", inlineCode: "#991b1b", link: "#1d4ed8", marker: "#9a3412", string: "#166534" },
  dark: { accent: "#60a5fa", attribute: "#fcd34d", heading: "#f8fafc", inlineCode: "#fca5a5", link: "#7dd3fc", marker: "#f59e0b", string: "#86efac" },
};

export const sourcePalettes: Record<"light" | "dark", Palette> = {
  light: {
    page: "#f8fafc",
    panel: "#ffffff",
    source: "#ffffff",
    text: "#0f172a",
    gutter: "#f8fafc",
    gutterText: "#64748b",
    border: "rgba(148, 163, 184, 0.35)",
    mathBackground: "rgba(37, 99, 235, 0.1)",
    mathBorder: "rgba(37, 99, 235, 0.24)",
    component: "#2563eb",
    attribute: "#b45309",
    string: "#166534",
    expression: "#7c3aed",
    punctuation: "#9a3412",
    secondaryButtonText: "#334155",
  },
  dark: {
    page: "#020617",
    panel: "#111827",
    source: "#0f172a",
    text: "#e2e8f0",
    gutter: "#0b1220",
    gutterText: "#94a3b8",
    border: "rgba(148, 163, 184, 0.28)",
    mathBackground: "rgba(96, 165, 250, 0.18)",
    mathBorder: "rgba(96, 165, 250, 0.42)",
    component: "#60a5fa",
    attribute: "#fcd34d",
    string: "#86efac",
    expression: "#c4b5fd",
    punctuation: "#f59e0b",
    secondaryButtonText: "#e2e8f0",
  },
};

export function sourceHighlightStyle(scheme: "light" | "dark"): HighlightStyle {
  const colors = syntax[scheme];
  return HighlightStyle.define([
    { tag: tags.heading, fontWeight: "bold", color: colors.heading },
    { tag: [tags.angleBracket, tags.processingInstruction], color: colors.marker },
    { tag: [tags.tagName, tags.labelName], color: colors.accent },
    { tag: tags.attributeName, color: colors.attribute },
    { tag: tags.string, color: colors.string },
    { tag: [tags.link, tags.url], textDecoration: "underline", color: colors.link },
    { tag: tags.monospace, color: colors.inlineCode },
    { tag: tags.emphasis, fontStyle: "italic" },
    { tag: tags.strong, fontWeight: "bold" },
  ]);
}

export function sourceTheme(scheme: "light" | "dark") {
  const palette = sourcePalettes[scheme];
  return EditorView.theme(
    {
      "&": { backgroundColor: palette.source, color: palette.text, fontSize: "14px", flex: "1 1 auto" },
      "&.cm-focused": { outline: "none" },
      ".cm-scroller": { fontFamily: 'Menlo, Monaco, "Courier New", monospace', lineHeight: "20px" },
      ".cm-content": { padding: "12px 16px 24px", caretColor: palette.text },
      ".cm-gutters": { backgroundColor: palette.gutter, color: palette.gutterText, borderRight: `1px solid ${palette.border}` },
      ".cm-lineNumbers .cm-gutterElement": { padding: "0 12px 0 8px", minWidth: "2ch", textAlign: "right" },
      ".cm-source-math": { backgroundColor: palette.mathBackground, borderRadius: "4px", boxShadow: `inset 0 0 0 1px ${palette.mathBorder}` },
      ".cm-mdx-component": { color: palette.component },
      ".cm-mdx-attribute": { color: palette.attribute },
      ".cm-mdx-string": { color: palette.string },
      ".cm-mdx-expression": { color: palette.expression },
      ".cm-mdx-punctuation": { color: palette.punctuation },
      ".cm-mdx-jsx-strong": { fontWeight: "bold" },
      ".cm-mdx-jsx-emphasis": { fontStyle: "italic" },
      ".cm-widgetBuffer": { display: "none" },
    },
    { dark: scheme === "dark" },
  );
}
