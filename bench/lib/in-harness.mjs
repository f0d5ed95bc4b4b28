// @ts-check
// What the benchmarks that run the real program inside the end-to-end harness share: the private namespace with
// the stand-in over the product hosts, a display and a keyring, and reads of the program's processes from /proc.
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Harness } from '../../e2e/lib/harness.mjs';
import { insideNamespace, namespaceFlags, runInNamespace } from '../../e2e/lib/namespace.mjs';

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');

/** @param {number} pid */
function status(pid) {
  try {
    return readFileSync(`/proc/${pid}/status`, 'utf8');
  } catch {
    return '';
  }
}

/**
 * CPU time (user + system) a process has used, in clock ticks, or undefined once it has gone.
 * @param {number} pid
 */
export function cpuTicks(pid) {
  let line;
  try {
    line = readFileSync(`/proc/${pid}/stat`, 'utf8');
  } catch {
    return undefined;
  }
  // The name is in parentheses and may hold spaces; utime and stime are the 12th and 13th fields after it.
  const fields = line.slice(line.lastIndexOf(')') + 2).split(' ');
  return Number(fields[11]) + Number(fields[12]);
}

/** Clock ticks a second, as /proc counts them (USER_HZ, 100 on Linux). */
export const TICKS_PER_SECOND = 100;

/**
 * The processes below `ancestor`, with their names and peak resident memory in kB.
 * @param {number} ancestor
 */
export function descendants(ancestor) {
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

/** The web content process below `ancestor`, if it has started. @param {number} ancestor */
export const webProcessOf = (ancestor) => descendants(ancestor).find((p) => p.name.startsWith('WebKitWebProces'));

/**
 * Runs `measure` with a started harness inside a private namespace of its own (this script starts itself again
 * there), and exits with its status; where no namespace can be made, says so and exits with 0.
 * @param {string} script the calling script's path (fileURLToPath(import.meta.url))
 * @param {string} label the benchmark's name, for messages and its artefacts folder
 * @param {string} binary the program
 * @param {(h: Harness) => Promise<void>} measure
 */
export async function benchInHarness(script, label, binary, measure) {
  if (!insideNamespace()) {
    const found = await namespaceFlags();
    if ('unavailable' in found) {
      console.log(`${label}: skipped: ${found.unavailable}`);
      process.exit(0);
    }
    process.exit(await runInNamespace(found.flags, script, label));
  }
  const h = await Harness.start({
    root: ROOT,
    binary: resolve(binary),
    webExport: join(ROOT, 'web', '.next-desktop'),
    artifacts: join(ROOT, 'build', 'bench-artifacts', label.replace(/[^a-z0-9]+/gi, '-').toLowerCase()),
  });
  try {
    await h.beforeTest(label);
    await measure(h);
  } finally {
    await h.stop();
  }
  process.exit(0);
}
