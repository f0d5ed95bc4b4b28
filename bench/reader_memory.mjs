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
 * Where a process's resident memory is now, in MB: its own (anonymous) pages, mapped files (shared libraries and
 * the program's own image, which other processes may share), and its proportional share of all of it.
 * @param {number} pid
 */
function residentNow(pid) {
  const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  const mb = (/** @type {string} */ field) => Number(new RegExp(`^${field}:\\s+(\\d+) kB$`, 'm').exec(rollup)?.[1] ?? 0) / 1024;
  return `anonymous ${mb('Anonymous').toFixed(0)} MB, files ${(mb('Rss') - mb('Anonymous')).toFixed(0)} MB, proportional ${mb('Pss').toFixed(0)} MB`;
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
  console.log(`  resident now: program ${residentNow(program.pid)}; web process ${residentNow(web.pid)}`);
});
