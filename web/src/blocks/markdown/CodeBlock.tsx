// The highlighter's module declarations live in the package's own types entry.
/// <reference types="react-syntax-highlighter" />
"use client";

import { Check, Copy } from "lucide-react";
import { isValidElement, type ReactNode } from "react";
import { ScrollView } from "react-native";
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
import { Button, Text, useThemeName, YStack } from "tamagui";
import { setStringAsync } from "@/desktop/substitutes/clipboard";
import { __ } from "@/i18n/localisation";
import { declareMarkdownType } from "./blockContent";
import { useCopiedState } from "./copyState";
import { useMarkdownElementStyle } from "./markdownStyles";
import { plainText } from "./plainText";
import { MarkdownText } from "./textStyle";

// The UI kit knows only the interface fonts as tokens.
export const MONOSPACE_FONT = 'ui-monospace, SFMono-Regular, Menlo, Consolas, "Liberation Mono", monospace';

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
export function codeLanguage(className: string | readonly string[] | undefined): string {
  const classes = Array.isArray(className) ? className : typeof className === "string" ? className.split(" ") : [];
  const word = classes.find((name) => name.startsWith("language-"))?.slice("language-".length).toLowerCase();
  if (!word) return "text";
  return languageAliases[word] ?? word;
}

export const isHighlightedLanguage = (language: string) => Object.hasOwn(languages, language);

export function CodeBlock({ code, language }: { code: string; language: string }) {
  const dark = useThemeName().startsWith("dark");
  const [copied, markCopied] = useCopiedState();
  const copy = () => {
    setStringAsync(code)
      .then((written) => {
        if (written) markCopied();
      })
      .catch(() => {});
  };
  return (
    <YStack testID="CodeBlock" position="relative" backgroundColor="$color2" borderWidth={1} borderColor="$borderColor" borderRadius="$3" overflow="hidden">
      <ScrollView horizontal>
        <SyntaxHighlighter
          language={isHighlightedLanguage(language) ? language : "text"}
          style={dark ? atomDark : prism}
          customStyle={{ margin: 0, padding: 20, paddingRight: 56, background: "transparent", whiteSpace: "pre", fontFamily: MONOSPACE_FONT }}
          codeTagProps={{ style: { fontFamily: MONOSPACE_FONT, whiteSpace: "pre" } }}
          wrapLongLines={false}
        >
          {code}
        </SyntaxHighlighter>
      </ScrollView>
      <Button
        testID="CodeBlock.CopyButton"
        position="absolute"
        top="$2"
        right="$2"
        size="$2"
        circular
        aria-label={copied ? __("Copied code") : __("Copy code")}
        icon={copied ? <Check size={14} /> : <Copy size={14} />}
        onPress={copy}
      />
    </YStack>
  );
}

/** Inline code: monospace on a framed background. */
export function InlineCode({ children }: { children?: ReactNode }) {
  const override = useMarkdownElementStyle("inlineCode");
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
  return (
    <YStack marginVertical="$2" {...override}>
      {code ? (
        <CodeBlock code={plainText(code.props.children).replace(/\n$/, "")} language={codeLanguage(code.props.className)} />
      ) : (
        <MarkdownText style={{ fontFamily: MONOSPACE_FONT }}>{children}</MarkdownText>
      )}
    </YStack>
  );
}
declareMarkdownType(MarkdownPre, "pre", "MarkdownPre");
