"use client";

import katex from "katex";
import { useMemo, type ReactNode } from "react";
import { Text } from "tamagui";
import { declareMarkdownType } from "./blockContent";
import { BlockFrame } from "./BlockFrame";
import { keptByContent } from "./keptByContent";
import { plainElementStyle, useMarkdownElementStyle } from "./markdownStyles";
import { colourStyle, MarkdownText, useInheritedTextStyle } from "./textStyle";

export type MathRendering = { ok: true; html: string } | { ok: false };

const KEPT_FORMULAS = 500;

/**
 * LaTeX as MathML. KaTeX escapes the source and, with `trust` off, refuses the commands that would make links,
 * classes, styles or pictures, so its markup is the only HTML a document places directly.
 */
const mathOf = keptByContent(KEPT_FORMULAS, (key): MathRendering => {
  const displayMode = key[0] === "d";
  try {
    return { ok: true, html: katex.renderToString(key.slice(1), { output: "mathml", displayMode, throwOnError: false, trust: false, strict: "ignore" }) };
  } catch {
    return { ok: false };
  }
});

export function renderMath(latex: string, displayMode: boolean): MathRendering {
  return mathOf(`${displayMode ? "d" : "i"}${latex}`);
}

function MathSpan({ value, display }: { value: string; display: boolean }) {
  const rendering = useMemo(() => renderMath(value, display), [value, display]);
  const inherited = useInheritedTextStyle();
  if (!rendering.ok) return <Text color="$red10">{value}</Text>;
  return (
    <span
      data-testid={display ? "BlockMath" : "InlineMath"}
      className={display ? "is_Text markdown-math markdown-math-display" : "is_Text markdown-math"}
      style={colourStyle(inherited)}
    >
      {plainElementStyle}
      <span dangerouslySetInnerHTML={{ __html: rendering.html }} />
    </span>
  );
}

export function InlineMath({ value }: { value?: string }) {
  return <MathSpan value={value ?? ""} display={false} />;
}
declareMarkdownType(InlineMath, "InlineMath");

export function BlockMath({ value }: { value?: string }) {
  const override = useMarkdownElementStyle("math");
  const math = <MathSpan value={value ?? ""} display />;
  return (
    <BlockFrame override={override} className="markdown-math-block" kit={{ alignItems: "center", marginVertical: "$2" }}>
      {math}
    </BlockFrame>
  );
}
declareMarkdownType(BlockMath, "BlockMath");

// MathML parts written into a document: text runs in the styles of their roles.
function mathPart(markdownType: string, style: Record<string, unknown>) {
  function MathPart({ children }: { children?: ReactNode }) {
    return <MarkdownText {...style}>{children}</MarkdownText>;
  }
  return declareMarkdownType(MathPart, markdownType, `Math${markdownType}`);
}

export const MathIdentifier = mathPart("mi", { fontStyle: "italic" });
export const MathStringLiteral = mathPart("ms", { fontSize: "$2" });
export const MathSuperscript = mathPart("msup", { fontSize: "$2", lineHeight: 0 });
export const MathSubscript = mathPart("msub", { fontSize: "$2", lineHeight: 0 });
export const Superscript = mathPart("sup", { fontSize: "$2", lineHeight: 0 });
export const MathAnnotation = mathPart("annotation", { fontSize: "$2", color: "$gray10" });

export function MathBlock({ children }: { children?: ReactNode }) {
  return (
    <div className="is_View markdown-vertical-margin">
      {plainElementStyle}
      {children}
    </div>
  );
}
declareMarkdownType(MathBlock, "math", "MathBlock");
