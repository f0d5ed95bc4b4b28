#!/usr/bin/env node
// Compile and first render of a document of about 300 mixed blocks by the reader's own modules, against the bare
// parse of the same text by the same Markdown and MDX syntax. Interleaved runs after a warm-up; medians.
// Usage: node bench/web/render_bench.mjs (the web application's packages must be installed: ./dev setup)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { performance } from 'node:perf_hooks';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { mixedDocument } from './document.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const WEB = resolve(HERE, '..', '..', 'web');
const RUNS = 15;
const WARM_UP = 5;

/** The benchmark's entry bundled as the web build resolves it (react-native is its web implementation). */
async function bundle() {
  const { build } = await import(pathToFileURL(join(WEB, 'node_modules', 'esbuild', 'lib', 'main.js')).href);
  const out = mkdtempSync(join(tmpdir(), 'velkora-render-bench-'));
  const file = join(out, 'entry.mjs');
  await build({
    entryPoints: [join(HERE, 'render_entry.tsx')],
    outfile: file,
    bundle: true,
    platform: 'node',
    format: 'esm',
    jsx: 'automatic',
    nodePaths: [join(WEB, 'node_modules')],
    tsconfig: join(WEB, 'tsconfig.json'),
    alias: { 'react-native': 'react-native-web', '@': join(WEB, 'src') },
    define: { 'process.env.TAMAGUI_TARGET': '"web"', 'process.env.NODE_ENV': '"production"' },
    loader: { '.css': 'empty', '.graphql': 'text' },
    banner: { js: "import { createRequire } from 'node:module'; const require = createRequire(import.meta.url);" },
    logLevel: 'error',
  });
  return { module: await import(pathToFileURL(file).href), out };
}

const median = (/** @type {number[]} */ values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/** @param {() => unknown} step */
function timed(step) {
  const started = performance.now();
  step();
  return performance.now() - started;
}

/** The document with a last line of its own for each run: the reader keeps the trees of texts it compiled. */
const textOfRun = (/** @type {number} */ run) => `${mixedDocument()}\n\nRun ${run}.`;

const { module, out } = await bundle();
try {
  const html = module.compileAndRender(textOfRun(0));
  if (!html.includes('Section 0') || html.includes('Unable to preview')) throw new Error('the document did not render');
  for (let i = 1; i <= WARM_UP; i++) {
    module.bareCompile(textOfRun(i));
    module.compileAndRender(textOfRun(i));
  }
  const bare = [];
  const program = [];
  for (let i = WARM_UP + 1; i <= WARM_UP + RUNS; i++) {
    const text = textOfRun(i);
    bare.push(timed(() => module.bareCompile(text)));
    program.push(timed(() => module.compileAndRender(text)));
  }
  const p = median(program);
  const b = median(bare);
  console.log(
    `document of 300 mixed blocks (${mixedDocument().length} characters), median of ${RUNS}: compile and first render ${p.toFixed(1)} ms ` +
      `(goal < 250 ms), bare MDX parse ${b.toFixed(1)} ms`,
  );
  console.log(`compile and first render / bare MDX parse: ${(p / b).toFixed(2)} (goal <= 1.2)`);
} finally {
  rmSync(out, { recursive: true, force: true });
}
// The application's modules leave timers behind that would keep the benchmark from ending.
process.exit(0);
