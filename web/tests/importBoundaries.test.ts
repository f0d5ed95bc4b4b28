import { readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { describe, expect, it } from "vitest";

const SRC = path.join(import.meta.dirname, "..", "src");

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(full);
    return /\.(ts|tsx)$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [full] : [];
  });
}

function importsOf(file: string): string[] {
  const text = readFileSync(file, "utf8");
  return [...text.matchAll(/(?:from|import)\s*\(?\s*["']([^"']+)["']/g)].map((match) => path.posix.normalize(
    match[1]!.startsWith(".") ? path.relative(SRC, path.resolve(path.dirname(file), match[1]!)) : match[1]!.replace(/^@\//, ""),
  ));
}

// Who may reach past the typed command wrappers into the bridge itself: the desktop folder, and the data
// layer's native session commands.
const bridgeInternals = /^desktop\/bridge\//;
const mayUseBridge = (file: string) => /^desktop\//.test(file) || /^data\/session\//.test(file);

describe("import boundaries", () => {
  it("keeps everything but the desktop folder and the session commands away from the bridge internals", () => {
    const offenders = sourceFiles(SRC).flatMap((file) => {
      const relative = path.relative(SRC, file);
      if (mayUseBridge(relative)) return [];
      return importsOf(file).filter((target) => bridgeInternals.test(target)).map((target) => `${relative} -> ${target}`);
    });
    expect(offenders).toEqual([]);
  });

  it("keeps route files thin: they import screens and frames, never the data layer or the bridge", () => {
    const offenders = sourceFiles(path.join(SRC, "app")).flatMap((file) =>
      importsOf(file)
        .filter((target) => /^(data|desktop\/bridge)\//.test(target))
        .map((target) => `${path.relative(SRC, file)} -> ${target}`),
    );
    expect(offenders).toEqual([]);
  });
});
