#!/usr/bin/env node
// The assistant's fuzzy search of an edit's target (10 lines with typos) on a 2,000-line page, against the plain
// form of the same search: every line window compared by the full edit-distance table. Interleaved runs after a
// warm-up; medians.
// Usage: node bench/web/delta_search_bench.mjs (the web application's packages must be installed: ./dev setup)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { performance } from 'node:perf_hooks';
import { fileURLToPath, pathToFileURL } from 'node:url';

const HERE = dirname(fileURLToPath(import.meta.url));
const WEB = resolve(HERE, '..', '..', 'web');
// The plain search takes seconds: it runs fewer times.
const RUNS = 9;
const BASELINE_RUNS = 3;
const WARM_UP = 2;
const LINES = 2000;
const TARGET_LINES = 10;

async function bundle() {
  const { build } = await import(pathToFileURL(join(WEB, 'node_modules', 'esbuild', 'lib', 'main.js')).href);
  const out = mkdtempSync(join(tmpdir(), 'velkora-delta-bench-'));
  const file = join(out, 'deltaEngine.mjs');
  await build({ entryPoints: [join(WEB, 'src', 'screens', 'assistant', 'deltaEngine.ts')], outfile: file, bundle: true, platform: 'node', format: 'esm', logLevel: 'error' });
  return { module: await import(pathToFileURL(file).href), out };
}

/** A page of prose lines, headings and list items, the same on every run. */
function page() {
  let seed = 42;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  const words = ['tide', 'water', 'moon', 'harbour', 'boat', 'rope', 'sand', 'shell', 'wind', 'sail', 'chart', 'depth', 'current', 'wave', 'shore'];
  const sentence = (count) => Array.from({ length: count }, () => words[Math.floor(random() * words.length)]).join(' ');
  const lines = [];
  for (let i = 0; i < LINES; i++) {
    const kind = i % 12;
    lines.push(kind === 0 ? `## ${sentence(3)} ${i}` : kind === 11 ? '' : kind < 5 ? `- ${sentence(6)}` : `${sentence(8 + (i % 5))} (${i}).`);
  }
  return lines;
}

/** The plain search: the normalised window of every start compared with the full table. */
function plainSearch(text, target) {
  const normalize = (value) => value.split('\n').map((line) => line.trim()).filter((line) => line !== '').join('\n');
  const distance = (a, b) => {
    let row = new Uint32Array(b.length + 1).map((_, j) => j);
    let next = new Uint32Array(b.length + 1);
    for (let i = 1; i <= a.length; i++) {
      next[0] = i;
      const code = a.charCodeAt(i - 1);
      for (let j = 1; j <= b.length; j++) next[j] = Math.min(row[j] + 1, next[j - 1] + 1, row[j - 1] + (code === b.charCodeAt(j - 1) ? 0 : 1));
      [row, next] = [next, row];
    }
    return row[b.length];
  };
  const wanted = normalize(target);
  const size = wanted.split('\n').length;
  const lines = text.split('\n');
  let best = -1;
  let bestStart = -1;
  for (let start = 0; start + size <= lines.length; start++) {
    const run = normalize(lines.slice(start, start + size).join('\n'));
    const longest = Math.max(run.length, wanted.length);
    const score = longest === 0 ? 1 : (longest - distance(run, wanted)) / longest;
    if (score > best) [best, bestStart] = [score, start];
  }
  return { start: bestStart, score: best };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const timed = (step) => {
  const started = performance.now();
  step();
  return performance.now() - started;
};

const { module, out } = await bundle();
try {
  const lines = page();
  const text = lines.join('\n');
  const at = 1203;
  const target = lines.slice(at, at + TARGET_LINES).map((line) => line.replace(/a/, 'e').replace(/o(?=[^o]*$)/, '')).join('\n');
  const match = module.findTarget(text, target);
  const plain = plainSearch(text, target);
  const expectedStart = lines.slice(0, at).join('\n').length + 1;
  if (match.method !== 'fuzzy' || match.index !== expectedStart || plain.score !== match.score) throw new Error(`the searches disagree: ${JSON.stringify([match.method, match.index, match.score, plain])}`);
  for (let i = 0; i < WARM_UP; i++) module.findTarget(text, target);
  const fuzzy = [];
  const baseline = [];
  for (let i = 0; i < RUNS; i++) {
    fuzzy.push(timed(() => module.findTarget(text, target)));
    if (i < BASELINE_RUNS) baseline.push(timed(() => plainSearch(text, target)));
  }
  const f = median(fuzzy);
  const b = median(baseline);
  console.log(
    `fuzzy search of a ${TARGET_LINES}-line target (${target.length} characters) on a ${LINES}-line page, median of ${RUNS}: ` +
      `${f.toFixed(1)} ms (goal < 50 ms), plain full-table search ${b.toFixed(1)} ms (median of ${BASELINE_RUNS}), ${(b / f).toFixed(1)} times faster`,
  );
} finally {
  rmSync(out, { recursive: true, force: true });
}
