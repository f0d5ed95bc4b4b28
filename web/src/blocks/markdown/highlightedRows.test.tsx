/// <reference types="react-syntax-highlighter" />
import { renderToStaticMarkup } from "react-dom/server";
import SyntaxHighlighter from "react-syntax-highlighter/dist/esm/prism-light";
import atomDark from "react-syntax-highlighter/dist/esm/styles/prism/atom-dark";
import prism from "react-syntax-highlighter/dist/esm/styles/prism/prism";
import { describe, expect, it } from "vitest";
import "./CodeBlock";
import { renderHighlightedRows } from "./highlightedRows";

const markup = (language: string, code: string, style: typeof prism, renderer?: typeof renderHighlightedRows) =>
  renderToStaticMarkup(
    <SyntaxHighlighter language={language} style={style} wrapLines={false} renderer={renderer}>
      {code}
    </SyntaxHighlighter>,
  );

describe("highlighted code rows", () => {
  it.each([
    ["tsx", 'const a = <div className="x">{`t${1}`}</div>; // note\n/* block */ export default a;'],
    ["python", 'def f(x: int) -> str:\n    return f"{x}"  # note'],
    ["sql", "SELECT name, COUNT(*) FROM t WHERE a = 'x' GROUP BY name;"],
    ["markdown", "# Title **bold** [link](https://example.com)\n\n- item"],
    ["bash", 'echo "$HOME" | grep -v x && exit 1'],
    ["text", "plain words\nover lines"],
  ])("are the highlighter's own markup for %s, in the light and the dark theme", (language, code) => {
    for (const theme of [prism, atomDark]) expect(markup(language, code, theme, renderHighlightedRows)).toBe(markup(language, code, theme));
  });
});
