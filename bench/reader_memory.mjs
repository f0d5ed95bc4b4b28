#!/usr/bin/env node
// Peak memory (VmHWM) of the program and its web process with the reader open on a seeded document after
// sign-in, inside the end-to-end harness (the stand-in over the product hosts, a private display and keyring).
// Usage: node bench/reader_memory.mjs [--binary build/velkora-desktop]
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { signInThroughBrowser } from '../e2e/lib/sign-in.mjs';
import { ROOT, benchInHarness, descendants } from './lib/in-harness.mjs';

const READER = 'app://localhost/doc/desktop-route/index.html?docId=doc_launch';
const GOAL_MB = 350;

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

const { values } = parseArgs({ options: { binary: { type: 'string', default: join(ROOT, 'build', 'velkora-desktop') } } });

await benchInHarness(fileURLToPath(import.meta.url), 'reader memory', values.binary, async (h) => {
  const session = await h.launch();
  await signInThroughBrowser(h, session);
  await session.navigate(READER);
  await session.waitForScript('the reader', 'return document.readyState === "complete" && !document.querySelector(".desktop-startup")', 30_000);
  const processes = descendants(/** @type {number} */ (session.driver.child.pid));
  const program = processes.find((p) => p.name.startsWith('velkora-deskto'));
  const web = processes.find((p) => p.name.startsWith('WebKitWebProces'));
  if (!program || !web) throw new Error(`program or web process not found: ${JSON.stringify(processes)}`);
  const mb = (/** @type {number} */ kb) => kb / 1024;
  const total = mb(program.peakKb + web.peakKb);
  console.log(
    `peak memory with the reader open after sign-in: program ${mb(program.peakKb).toFixed(0)} MB + web process ` +
      `${mb(web.peakKb).toFixed(0)} MB = ${total.toFixed(0)} MB (goal < ${GOAL_MB} MB, ratio to goal ${(total / GOAL_MB).toFixed(2)})`,
  );
  const [programNow, webNow] = [rollup(program.pid), rollup(web.pid)];
  console.log(`  resident now: program ${residentNow(programNow)}; web process ${residentNow(webNow)}`);
  console.log(`  proportional now, program + web process: ${(programNow.proportional + webNow.proportional).toFixed(0)} MB`);
  console.log(`  web process resident by kind: ${residentByKind(web.pid)}`);
  console.log(`  program resident by kind: ${residentByKind(program.pid)}`);
});
