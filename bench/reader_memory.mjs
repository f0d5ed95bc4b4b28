#!/usr/bin/env node
// Peak memory (VmHWM) of the program and its web process with the reader open on a seeded document after
// sign-in, inside the end-to-end harness (the stand-in over the product hosts, a private display and keyring).
// Usage: node bench/reader_memory.mjs [--binary build/velkora-desktop]
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { Harness } from '../e2e/lib/harness.mjs';
import { insideNamespace, namespaceFlags, runInNamespace } from '../e2e/lib/namespace.mjs';
import { signInThroughBrowser } from '../e2e/lib/sign-in.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const READER = 'app://localhost/doc/desktop-route/index.html?docId=doc_launch';
const GOAL_MB = 350;

/** @param {number} pid */
function status(pid) {
  try {
    return readFileSync(`/proc/${pid}/status`, 'utf8');
  } catch {
    return '';
  }
}

/** The processes below `ancestor`, with their names and peak resident memory in kB. */
function descendants(/** @type {number} */ ancestor) {
  const all = readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .map((name) => {
      const text = status(Number(name));
      return {
        pid: Number(name),
        name: /^Name:\s+(.*)$/m.exec(text)?.[1] ?? '',
        parent: Number(/^PPid:\s+(\d+)$/m.exec(text)?.[1] ?? 0),
        peakKb: Number(/^VmHWM:\s+(\d+) kB$/m.exec(text)?.[1] ?? 0),
      };
    });
  const below = new Set([ancestor]);
  for (let grown = true; grown; ) {
    grown = false;
    for (const p of all) if (!below.has(p.pid) && below.has(p.parent)) (below.add(p.pid), (grown = true));
  }
  return all.filter((p) => p.pid !== ancestor && below.has(p.pid));
}

async function inside() {
  const { values } = parseArgs({ options: { binary: { type: 'string', default: join(ROOT, 'build', 'velkora-desktop') } } });
  const h = await Harness.start({
    root: ROOT,
    binary: resolve(values.binary),
    webExport: join(ROOT, 'web', '.next-desktop'),
    artifacts: join(ROOT, 'build', 'bench-artifacts'),
  });
  try {
    await h.beforeTest('reader memory');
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
  } finally {
    await h.stop();
  }
  return 0;
}

async function outside() {
  const found = await namespaceFlags();
  if ('unavailable' in found) {
    console.log(`reader memory: skipped: ${found.unavailable}`);
    return 0;
  }
  return runInNamespace(found.flags, fileURLToPath(import.meta.url), 'reader memory');
}

process.exit(await (insideNamespace() ? inside() : outside()));
