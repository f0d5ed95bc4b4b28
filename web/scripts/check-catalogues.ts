// Every text passed to __ / __n in the code must be a key of the English catalogue (which maps each key to
// itself); the other catalogues are completed over time, so their missing keys are listed without failing.
// `--list` names the untranslated keys of each language; `--write` adds the missing English keys.
import { readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import path from "node:path";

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

function readCatalogue(code: string): Record<string, string> {
  return JSON.parse(readFileSync(path.join(catalogueDir, `${code}.json`), "utf8")) as Record<string, string>;
}

function main(): number {
  const keys = usedKeys();
  const codes = readdirSync(catalogueDir)
    .filter((name) => name.endsWith(".json"))
    .map((name) => name.replace(/\.json$/, ""));
  let failed = false;
  for (const code of ["en", ...codes.filter((c) => c !== "en")]) {
    const catalogue = readCatalogue(code);
    const missing = keys.filter((key) => !catalogue[key]);
    if (code === "en") {
      const wrong = Object.entries(catalogue).filter(([key, value]) => key !== value).map(([key]) => key);
      if (missing.length > 0 && process.argv.includes("--write")) {
        const completed = Object.fromEntries([...Object.entries(catalogue), ...missing.map((key) => [key, key])].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));
        writeFileSync(path.join(catalogueDir, "en.json"), `${JSON.stringify(completed, null, 2)}\n`);
        console.log(`en: added ${missing.length} keys`);
        continue;
      }
      if (missing.length > 0 || wrong.length > 0) failed = true;
      for (const key of missing) console.error(`en: missing key ${JSON.stringify(key)}`);
      for (const key of wrong) console.error(`en: key ${JSON.stringify(key)} must map to itself`);
    } else if (missing.length > 0) {
      console.log(`${code}: ${missing.length} of ${keys.length} keys not translated yet`);
      if (process.argv.includes("--list")) for (const key of missing) console.log(`  ${JSON.stringify(key)}`);
    }
  }
  console.log(`${keys.length} keys used in the code`);
  return failed ? 1 : 0;
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(import.meta.filename)) process.exit(main());
