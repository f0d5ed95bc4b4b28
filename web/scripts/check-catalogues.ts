// Every text passed to __ / __n in the code must be a key of the English catalogue (which maps each key to
// itself), every other catalogue must translate exactly the English keys, keeping each key's "%s" count, and no
// visible text is written into the screens past __ / __n. `--write` adds the missing English keys.
import { readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import type * as TypeScript from "typescript";

// The compiler is CommonJS: required, it loads without Node first scanning its 9 MB for the names it exports.
const ts = createRequire(import.meta.url)("typescript") as typeof TypeScript;

const webRoot = path.join(import.meta.dirname, "..");
const sourceRoot = path.join(webRoot, "src");
const catalogueDir = path.join(sourceRoot, "i18n", "catalogues");

function sourceFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const file = path.join(dir, name);
    if (statSync(file).isDirectory()) return sourceFiles(file);
    return /\.(ts|tsx)$/.test(name) && !/\.test\.tsx?$/.test(name) ? [file] : [];
  });
}

const stringLiteral = String.raw`"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|` + "`(?:[^`\\\\$]|\\\\.)*`";
const singleCall = new RegExp(String.raw`(?<![\w$.])__\(\s*(${stringLiteral})`, "g");
const countedCall = new RegExp(String.raw`(?<![\w$.])__n\(\s*(${stringLiteral})\s*,\s*(${stringLiteral})`, "g");

function literalValue(literal: string): string {
  const body = literal.slice(1, -1);
  if (literal.startsWith('"')) return JSON.parse(literal) as string;
  // Single-quoted and template literals: the same escapes, with their own quote unescaped.
  return JSON.parse(`"${body.replace(/\\(['`])/g, "$1").replace(/(?<!\\)"/g, '\\"')}"`) as string;
}

/** The keys used by literal calls of __ and __n in a source text. */
export function extractKeys(source: string): string[] {
  const keys: string[] = [];
  for (const match of source.matchAll(singleCall)) keys.push(literalValue(match[1]));
  for (const match of source.matchAll(countedCall)) keys.push(literalValue(match[1]), literalValue(match[2]));
  return keys;
}

export function usedKeys(): string[] {
  const keys = new Set<string>();
  for (const file of sourceFiles(sourceRoot)) for (const key of extractKeys(readFileSync(file, "utf8"))) keys.add(key);
  return [...keys].sort();
}

/** Attributes whose text a person reads or hears. */
const textAttributes = new Set(["aria-label", "aria-description", "aria-valuetext", "accessibilityLabel", "alt", "label", "placeholder", "title"]);
/** Calls whose text arguments are shown to the person. */
const textCalls = new Set(["Alert.alert", "Toast.show"]);
const hasWord = (text: string) => /\p{L}{2}/u.test(text);

/**
 * Texts that stay as written whatever the language: the component reference site is English only, the timer's
 * buttons and the steps' "1 of 3" are not translated, an input the Markdown cannot draw shows its own syntax, and
 * sample values of fields are not words.
 */
const untranslatedByDesign: { files: RegExp; texts?: readonly string[] }[] = [
  { files: /^(app|screens)\/documentation\// },
  { files: /^blocks\/media\/Timer\.tsx$/, texts: ["Pause", "Start", "Reset"] },
  { files: /^blocks\/questions\/Steps\.tsx$/, texts: ["of"] },
  { files: /^blocks\/markdown\/MarkdownLists\.tsx$/, texts: ["[input type= ]"] },
  { files: /^editor\/conditions\/TriggersView\.tsx$/, texts: ["https://", "name@example.com"] },
  { files: /^screens\/doc-editor\/publish\/PublishMenu\.tsx$/, texts: ["new-doc"] },
];

const untranslatedAllowed = (file: string, text: string) =>
  untranslatedByDesign.some((rule) => rule.files.test(file) && (rule.texts === undefined || rule.texts.includes(text)));

/**
 * The visible texts a source file writes as they are instead of through __ / __n: JSX text, text attributes
 * given a literal, and literal texts handed to the alert or the toast. `file` is the path under src/.
 */
export function untranslatedTexts(file: string, source: string): string[] {
  const tree = ts.createSourceFile(file, source, ts.ScriptTarget.Latest, true, file.endsWith(".tsx") ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
  const found: string[] = [];
  // A template's own text is its written pieces; what it puts in place comes from elsewhere.
  const literal = (node: TypeScript.Node | undefined): string | undefined => {
    if (node && (ts.isStringLiteral(node) || ts.isNoSubstitutionTemplateLiteral(node))) return node.text;
    if (node && ts.isTemplateExpression(node)) return [node.head.text, ...node.templateSpans.map((span) => span.literal.text)].join(" ");
    return undefined;
  };
  const report = (node: TypeScript.Node, text: string) => {
    const one = text.replace(/\s+/g, " ").trim();
    if (!hasWord(one) || untranslatedAllowed(file, one)) return;
    found.push(`${file}:${tree.getLineAndCharacterOfPosition(node.getStart()).line + 1}: ${JSON.stringify(one)}`);
  };
  const visit = (node: TypeScript.Node) => {
    if (ts.isJsxText(node)) report(node, node.text);
    else if (ts.isJsxExpression(node) && !ts.isJsxAttribute(node.parent)) {
      const text = literal(node.expression);
      if (text !== undefined) report(node, text);
    } else if (ts.isJsxAttribute(node) && textAttributes.has(node.name.getText()) && node.initializer) {
      const value = ts.isJsxExpression(node.initializer) ? node.initializer.expression : node.initializer;
      const text = literal(value);
      if (text !== undefined) report(node, text);
    } else if (ts.isCallExpression(node) && textCalls.has(node.expression.getText())) {
      for (const argument of node.arguments) {
        const text = literal(argument);
        if (text !== undefined) report(argument, text);
      }
    }
    ts.forEachChild(node, visit);
  };
  visit(tree);
  return found;
}

function readCatalogue(code: string): Record<string, string> {
  return JSON.parse(readFileSync(path.join(catalogueDir, `${code}.json`), "utf8")) as Record<string, string>;
}

const placeholders = (text: string) => text.split("%s").length - 1;

/**
 * What is wrong with a translated catalogue against the English one: every English key must be there with a
 * non-empty text holding as many "%s" as the key, and nothing else.
 */
export function translationProblems(code: string, english: Record<string, string>, catalogue: Record<string, string>): string[] {
  const problems: string[] = [];
  for (const key of Object.keys(english)) {
    const text = catalogue[key];
    if (typeof text !== "string" || text === "") problems.push(`${code}: missing key ${JSON.stringify(key)}`);
    else if (placeholders(text) !== placeholders(key)) problems.push(`${code}: ${JSON.stringify(key)} must hold ${placeholders(key)} "%s", not ${placeholders(text)}`);
  }
  for (const key of Object.keys(catalogue)) if (!(key in english)) problems.push(`${code}: extra key ${JSON.stringify(key)}`);
  return problems;
}

function main(): number {
  const keys = usedKeys();
  const codes = readdirSync(catalogueDir)
    .filter((name) => name.endsWith(".json") && name !== "en.json")
    .map((name) => name.replace(/\.json$/, ""));
  let english = readCatalogue("en");
  const missing = keys.filter((key) => !english[key]);
  if (missing.length > 0 && process.argv.includes("--write")) {
    english = Object.fromEntries([...Object.entries(english), ...missing.map((key) => [key, key])].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));
    writeFileSync(path.join(catalogueDir, "en.json"), `${JSON.stringify(english, null, 2)}\n`);
    console.log(`en: added ${missing.length} keys`);
  }
  const problems = [
    ...sourceFiles(sourceRoot).flatMap((file) =>
      untranslatedTexts(path.relative(sourceRoot, file).split(path.sep).join("/"), readFileSync(file, "utf8")).map((text) => `not through __: ${text}`),
    ),
    ...keys.filter((key) => !english[key]).map((key) => `en: missing key ${JSON.stringify(key)}`),
    ...Object.entries(english).filter(([key, value]) => key !== value).map(([key]) => `en: key ${JSON.stringify(key)} must map to itself`),
    ...codes.flatMap((code) => translationProblems(code, english, readCatalogue(code))),
  ];
  for (const problem of problems) console.error(problem);
  console.log(`${keys.length} keys used in the code; ${problems.length} catalogue problems`);
  return problems.length > 0 ? 1 : 0;
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(import.meta.filename)) process.exit(main());
