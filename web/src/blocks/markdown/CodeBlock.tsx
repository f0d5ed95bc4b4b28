// The highlighter's module declarations live in the package's own types entry.
/// <reference types="react-syntax-highlighter" />
"use client";

import { Check, Copy } from "lucide-react";
import { isValidElement, type ReactNode } from "react";
import SyntaxHighlighter from "react-syntax-highlighter/dist/esm/prism-light";
import bash from "react-syntax-highlighter/dist/esm/languages/prism/bash";
import css from "react-syntax-highlighter/dist/esm/languages/prism/css";
import graphql from "react-syntax-highlighter/dist/esm/languages/prism/graphql";
import javascript from "react-syntax-highlighter/dist/esm/languages/prism/javascript";
import json from "react-syntax-highlighter/dist/esm/languages/prism/json";
import jsx from "react-syntax-highlighter/dist/esm/languages/prism/jsx";
import markdown from "react-syntax-highlighter/dist/esm/languages/prism/markdown";
import markup from "react-syntax-highlighter/dist/esm/languages/prism/markup";
import python from "react-syntax-highlighter/dist/esm/languages/prism/python";
import sql from "react-syntax-highlighter/dist/esm/languages/prism/sql";
import tsx from "react-syntax-highlighter/dist/esm/languages/prism/tsx";
import typescript from "react-syntax-highlighter/dist/esm/languages/prism/typescript";
import yaml from "react-syntax-highlighter/dist/esm/languages/prism/yaml";
import atomDark from "react-syntax-highlighter/dist/esm/styles/prism/atom-dark";
import prism from "react-syntax-highlighter/dist/esm/styles/prism/prism";
import { Text, useThemeName } from "tamagui";
import { setStringAsync } from "@/desktop/substitutes/clipboard";
import { __ } from "@/i18n/localisation";
import { declareMarkdownType } from "./blockContent";
import { BlockFrame } from "./BlockFrame";
import { useCopiedState } from "./copyState";
import { renderHighlightedRows } from "./highlightedRows";
import { HorizontalScroll } from "./HorizontalScroll";
import { isDefaultStyle, MONOSPACE_FONT, plainElementStyle, useMarkdownElementStyle } from "./markdownStyles";
import { plainText } from "./plainText";
import { ClassedText, MarkdownText } from "./textStyle";

const languages = { bash, css, graphql, javascript, json, jsx, markdown, markup, python, sql, tsx, typescript, yaml };
for (const [name, grammar] of Object.entries(languages)) SyntaxHighlighter.registerLanguage(name, grammar);

const languageAliases: Readonly<Record<string, string>> = {
  cjs: "javascript",
  htm: "markup",
  html: "markup",
  svg: "markup",
  xml: "markup",
  js: "javascript",
  jsx: "jsx",
  md: "markdown",
  shell: "bash",
  sh: "bash",
  ts: "typescript",
  tsx: "tsx",
  yml: "yaml",
};

/** The highlighting language of a code element's class ("language-sh" → "bash"); "text" without one. */
function codeLanguage(className: string | readonly string[] | undefined): string {
  const classes = Array.isArray(className) ? className : typeof className === "string" ? className.split(" ") : [];
  const word = classes.find((name) => name.startsWith("language-"))?.slice("language-".length).toLowerCase();
  if (!word) return "text";
  return languageAliases[word] ?? word;
}

const isHighlightedLanguage = (language: string) => Object.hasOwn(languages, language);

/** The round copy button in the kit's button theme. */
function CopyButton({ copied, onPress }: { copied: boolean; onPress: () => void }) {
  return (
    <span className="t_sub_theme t_Button is_Theme" style={{ color: "var(--color)", display: "contents" }}>
      <button
        type="button"
        data-testid="CodeBlock.CopyButton"
        aria-label={copied ? __("Copied code") : __("Copy code")}
        className="is_Button is_View markdown-round-button"
        onClick={onPress}
      >
        {copied ? <Check size={14} color="var(--color)" /> : <Copy size={14} color="var(--color)" />}
      </button>
    </span>
  );
}

export function CodeBlock({ code, language }: { code: string; language: string }) {
  const dark = useThemeName().startsWith("dark");
  const [copied, markCopied] = useCopiedState();
  const copy = () => {
    setStringAsync(code)
      .then((written) => {
        if (written) markCopied();
      })
      // A refused copy leaves the button saying what it does.
      .catch(() => {});
  };
  return (
    <div data-testid="CodeBlock" className="is_View markdown-framed markdown-code-block">
      {plainElementStyle}
      <HorizontalScroll>
        <SyntaxHighlighter
          language={isHighlightedLanguage(language) ? language : "text"}
          style={dark ? atomDark : prism}
          customStyle={{ margin: 0, padding: 20, paddingRight: 56, background: "transparent", whiteSpace: "pre", fontFamily: MONOSPACE_FONT }}
          codeTagProps={{ style: { fontFamily: MONOSPACE_FONT, whiteSpace: "pre" } }}
          wrapLongLines={false}
          wrapLines={false}
          renderer={renderHighlightedRows}
        >
          {code}
        </SyntaxHighlighter>
      </HorizontalScroll>
      <CopyButton copied={copied} onPress={copy} />
    </div>
  );
}

/** Inline code: monospace on a framed background. */
export function InlineCode({ children }: { children?: ReactNode }) {
  const override = useMarkdownElementStyle("inlineCode");
  if (isDefaultStyle(override)) return <ClassedText className="markdown-inline-code">{children}</ClassedText>;
  return (
    <Text
      style={{ fontFamily: MONOSPACE_FONT }}
      fontSize="$3"
      backgroundColor="$color2"
      borderWidth={1}
      borderColor="$borderColor"
      borderRadius="$2"
      paddingHorizontal="$1"
      paddingVertical={2}
      {...override}
    >
      {children}
    </Text>
  );
}
declareMarkdownType(InlineCode, "inlineCode", "InlineCode");

/** A preformatted block; its code child is a highlighted code block. */
export function MarkdownPre({ children }: { children?: ReactNode }) {
  const override = useMarkdownElementStyle("pre");
  const code = (Array.isArray(children) ? children : [children]).find(
    (child): child is React.ReactElement<{ className?: string | string[]; children?: ReactNode }> => isValidElement(child),
  );
  const content = code ? (
    <CodeBlock code={plainText(code.props.children).replace(/\n$/, "")} language={codeLanguage(code.props.className)} />
  ) : (
    <MarkdownText style={{ fontFamily: MONOSPACE_FONT }}>{children}</MarkdownText>
  );
  return (
    <BlockFrame override={override} className="markdown-vertical-margin" kit={{ marginVertical: "$2" }}>
      {content}
    </BlockFrame>
  );
}
declareMarkdownType(MarkdownPre, "pre", "MarkdownPre");
