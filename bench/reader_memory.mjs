#!/usr/bin/env node
// Memory of the program and its web process with the reader open on a seeded document after sign-in, inside the
// end-to-end harness (the stand-in over the product hosts, a private display and keyring), against the bare
// WebKitGTK baseline showing the same reader page, drawn the same way (without composited layers: the harness's
// display has no GPU): peak (VmHWM) and proportional (Pss) once the page shows. The baseline has no bridge to
// fetch the document through, so it is given the page as the program drew it: its markup without its scripts,
// with the export's styles, fonts and the stand-in's pictures.
// Usage: node bench/reader_memory.mjs [--binary build/velkora-desktop] [--baseline build/bench/startup_baseline]
import { mkdirSync, readFileSync, statSync, symlinkSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { Service, run, waitFor } from '../e2e/lib/processes.mjs';
import { signInThroughBrowser } from '../e2e/lib/sign-in.mjs';
import { ROOT, benchInHarness, descendants } from './lib/in-harness.mjs';

// A public document, which the baseline (never signed in) is shown as well.
const PAGE = 'doc/desktop-route/index.html?docId=doc_pasta';
const SHOWN = '[data-testid="DocDetailScreen.Title"]';
const GOAL_MB = 350;
const GOAL_RATIO = 1.1;

/**
 * A process's resident memory now, in MB, from /proc/<pid>/smaps_rollup: all of it, its own (anonymous) pages,
 * and its proportional share (pages shared with other processes, such as libraries, split between them).
 * @param {number} pid
 */
function rollup(pid) {
  const text = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  const mb = (/** @type {string} */ field) => Number(new RegExp(`^${field}:\\s+(\\d+) kB$`, 'm').exec(text)?.[1] ?? 0) / 1024;
  return { rss: mb('Rss'), anonymous: mb('Anonymous'), proportional: mb('Pss') };
}

/**
 * Where a process's resident memory is now: its own (anonymous) pages, mapped files (shared libraries and the
 * program's own image, which other processes may share), and its proportional share of all of it.
 * @param {ReturnType<typeof rollup>} now
 */
const residentNow = (now) =>
  `anonymous ${now.anonymous.toFixed(0)} MB, files ${(now.rss - now.anonymous).toFixed(0)} MB, proportional ${now.proportional.toFixed(0)} MB`;

/** The kind of memory a mapping of /proc/<pid>/smaps holds, by its name. @param {string} name */
function mappingKind(name) {
  if (name === '') return 'anonymous (JavaScript heap, JIT code, allocator pages)';
  if (name === '[heap]') return 'malloc heap';
  if (/libwebkit2gtk|libjavascriptcoregtk/.test(name)) return 'WebKit and JavaScriptCore code';
  if (/libLLVM|_dri\.so|libgallium|libEGL|libGL|libgbm|libglapi/.test(name)) return 'GL (Mesa, LLVM)';
  if (name.includes('/fonts/')) return 'fonts';
  if (/\.so/.test(name)) return 'other libraries';
  return 'other';
}

/**
 * Resident memory of a process now, in MB, by the kind of mapping it sits in, largest first.
 * @param {number} pid
 */
function residentByKind(pid) {
  /** @type {Map<string, number>} */
  const kb = new Map();
  let kind = 'other';
  for (const line of readFileSync(`/proc/${pid}/smaps`, 'utf8').split('\n')) {
    const mapping = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/.exec(line);
    if (mapping) kind = mappingKind(mapping[1] ?? '');
    const rss = /^Rss:\s+(\d+) kB$/.exec(line);
    if (rss) kb.set(kind, (kb.get(kind) ?? 0) + Number(rss[1]));
  }
  return [...kb.entries()]
    .sort((a, b) => b[1] - a[1])
    .map(([name, size]) => `${name} ${(size / 1024).toFixed(0)} MB`)
    .join(', ');
}

const { values } = parseArgs({
  options: {
    binary: { type: 'string', default: join(ROOT, 'build', 'velkora-desktop') },
    baseline: { type: 'string', default: join(ROOT, 'build', 'bench', 'startup_baseline') },
  },
});

/**
 * The UI and web processes below `ancestor`: peak and proportional memory of each and of both, in MB.
 * @param {number} ancestor
 * @param {string} ui the UI process's name as /proc shows it (cut to 15 characters)
 */
function measured(ancestor, ui) {
  const processes = descendants(ancestor);
  const program = processes.find((p) => p.name.startsWith(ui));
  const web = program && descendants(program.pid).find((p) => p.name.startsWith('WebKitWebProces'));
  if (!program || !web) throw new Error(`${ui} or its web process not found: ${JSON.stringify(processes)}`);
  const now = [rollup(program.pid), rollup(web.pid)];
  return {
    program,
    web,
    now,
    peak: (program.peakKb + web.peakKb) / 1024,
    proportional: now[0].proportional + now[1].proportional,
  };
}

/**
 * The baseline on the reader page until it shows the document, and its memory then.
 * @param {import('../e2e/lib/harness.mjs').Harness} h
 * @param {string} markup the page as the program drew it
 */
async function baselineMemory(h, markup) {
  const logPath = join(h.testDir, 'baseline.log');
  writeFileSync(logPath, '');
  const pages = join(h.testDir, 'baseline-pages');
  mkdirSync(pages, { recursive: true });
  writeFileSync(join(pages, 'reader.html'), markup);
  symlinkSync(join(ROOT, 'web', '.next-desktop', '_next'), join(pages, '_next'));
  const baseline = Service.start('startup_baseline', resolve(values.baseline), ['--without-compositing', pages, 'reader.html', SHOWN], {
    env: h.programEnvironment(h.freshHome(), {}),
    logPath,
  });
  try {
    await waitFor('the reader in the baseline', async () => (/^ready$/m.test(readFileSync(logPath, 'utf8')) ? true : undefined), {
      timeoutMs: 60_000,
      intervalMs: 100,
      service: baseline,
    }).catch(async (error) => {
      const picture = join(h.testDir, 'baseline.png');
      await run('convert', [`x:root`, picture], { env: { PATH: process.env.PATH ?? '/usr/bin:/bin', DISPLAY: h.display } });
      throw new Error(`${error.message}; what it showed: ${picture}`);
    });
    // The baseline is this script's own child.
    return measured(process.pid, 'startup_baselin');
  } finally {
    await baseline.stop();
  }
}

await benchInHarness(fileURLToPath(import.meta.url), 'reader memory', values.binary, async (h) => {
  const session = await h.launch();
  await signInThroughBrowser(h, session);
  await session.navigate(`app://localhost/${PAGE}`);
  await session.waitForScript('the reader', `return !!document.querySelector('${SHOWN}') && !document.querySelector(".desktop-startup")`, 30_000);
  const own = measured(/** @type {number} */ (session.driver.child.pid), 'velkora-deskto');
  // What the script heap is made of starts with the code the page loaded: its files as the export holds them.
  const scripts = /** @type {string[]} */ (
    await session.execute(`return [...new Set([...document.querySelectorAll('script[src]')].map((script) => new URL(script.src).pathname))];`)
  );
  const exported = join(ROOT, 'web', '.next-desktop');
  const scriptKb = scripts.reduce((sum, path) => sum + statSync(join(exported, path)).size / 1024, 0);
  const markup = await session.execute(`const page = document.documentElement.cloneNode(true);
    for (const script of page.querySelectorAll('script, link[rel="preload"][as="script"], link[rel="modulepreload"]')) script.remove();
    return '<!DOCTYPE html>' + page.outerHTML;`);
  const mb = (/** @type {number} */ kb) => kb / 1024;
  console.log(
    `peak memory with the reader open after sign-in: program ${mb(own.program.peakKb).toFixed(0)} MB + web process ` +
      `${mb(own.web.peakKb).toFixed(0)} MB = ${own.peak.toFixed(0)} MB (goal < ${GOAL_MB} MB, ratio to goal ${(own.peak / GOAL_MB).toFixed(2)})`,
  );
  const [programNow, webNow] = own.now;
  console.log(`  resident now: program ${residentNow(programNow)}; web process ${residentNow(webNow)}`);
  console.log(`  web process resident by kind: ${residentByKind(own.web.pid)}`);
  console.log(`  program resident by kind: ${residentByKind(own.program.pid)}`);
  console.log(`  scripts the reader page loaded: ${scripts.length} files, ${(scriptKb / 1024).toFixed(1)} MB`);
  await session.close();

  const bare = await baselineMemory(h, markup);
  console.log(`  baseline resident now: UI ${residentNow(bare.now[0])}; web process ${residentNow(bare.now[1])}`);
  console.log(`reader memory, peak, program + web process / baseline ${bare.peak.toFixed(0)} MB: ${own.peak.toFixed(0)} MB, ${(own.peak / bare.peak).toFixed(2)} (goal <= ${GOAL_RATIO})`);
  console.log(
    `reader memory, proportional, program + web process / baseline ${bare.proportional.toFixed(0)} MB: ${own.proportional.toFixed(0)} MB, ` +
      `${(own.proportional / bare.proportional).toFixed(2)} (goal <= ${GOAL_RATIO})`,
  );
});
