// @ts-check
// A small test runner: within one namespace tests run one after another (they share its stand-in, display and
// program identity), each bounded in time; pending tests are reported as such and never counted as passed. Several
// namespaces may share one list: each runs only the tests it claims. Each test's line gives its wall time and the
// processor time the namespace spent meanwhile, which is what a CI run on few cores pays.
import { processorSeconds } from './processes.mjs';

/** Thrown (through `pending`) by a test that cannot run yet; it is counted as pending, not failed. */
export class Pending extends Error {}

/**
 * @typedef {import('./harness.mjs').Harness} Harness
 * @typedef {{ name: string, fn?: (h: Harness) => Promise<void>, reason?: string, timeoutMs: number, late: boolean }} TestCase
 */

/** @type {TestCase[]} */
const registry = [];

/**
 * @param {string} name
 * @param {(h: Harness) => Promise<void>} fn
 * @param {{ timeoutMs?: number, late?: boolean }} [options] `late`: taken after the others (one that builds in the
 *   build folder, which the rest of the build may still hold while the suite starts)
 */
export function test(name, fn, options = {}) {
  registry.push({ name, fn, timeoutMs: options.timeoutMs ?? 60_000, late: options.late ?? false });
}

/**
 * A test that waits for something not built yet.
 * @param {string} name
 * @param {string} reason
 */
test.pending = (name, reason) => {
  registry.push({ name, reason, timeoutMs: 0, late: false });
};

export function registeredTests() {
  return registry;
}

/** @param {number} ms */
const seconds = (ms) => `${(ms / 1000).toFixed(1)} s`;

/**
 * @param {TestCase[]} tests
 * @param {Harness | undefined} harness undefined when the harness did not start: every runnable test fails
 * @param {(index: number) => boolean} [claim] whether this run takes the test at that index (all by default)
 */
export async function runTests(tests, harness, claim = () => true) {
  const counts = { passed: 0, failed: 0, pending: 0 };
  for (const [index, t] of tests.entries()) {
    if (!claim(index)) continue;
    if (t.fn === undefined) {
      counts.pending++;
      console.log(`pending  ${t.name}: ${t.reason}`);
      continue;
    }
    if (harness === undefined) {
      counts.failed++;
      console.log(`FAIL     ${t.name}: the harness did not start`);
      continue;
    }
    const started = Date.now();
    const startedCpu = processorSeconds();
    const took = () => `${seconds(Date.now() - started)}, ${(processorSeconds() - startedCpu).toFixed(1)} s processor`;
    try {
      await harness.beforeTest(t.name);
      await Promise.race([
        t.fn(harness),
        new Promise((_, reject) => setTimeout(() => reject(new Error(`took longer than ${seconds(t.timeoutMs)}`)), t.timeoutMs).unref()),
      ]);
      counts.passed++;
      console.log(`ok       ${t.name} (${took()})`);
    } catch (error) {
      if (error instanceof Pending) {
        counts.pending++;
        console.log(`pending  ${t.name}: ${error.message}`);
      } else {
        counts.failed++;
        await harness.keepFailure();
        const detail = error instanceof Error ? (error.stack ?? error.message) : String(error);
        console.log(`FAIL     ${t.name} (${took()})\n${indent(detail)}`);
      }
    } finally {
      await harness.afterTest();
    }
  }
  return counts;
}

/** @param {string} text */
function indent(text) {
  return text
    .split('\n')
    .map((line) => `         ${line}`)
    .join('\n');
}
