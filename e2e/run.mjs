#!/usr/bin/env node
// @ts-check
// End-to-end tests of the real program. Usage:
//   node e2e/run.mjs --binary build/velkora-desktop [--web-export web/.next-desktop] [--artifacts DIR] [--only TEXT]... (tests whose names contain any of them)
// Enters a private namespace first (see lib/namespace.mjs), then starts the pieces and runs tests/*.test.mjs.
// The last line reads "e2e: N passed, N failed, N skipped"; skipped counts the pending tests.
import { mkdirSync, openSync, closeSync, readdirSync } from 'node:fs';
import { availableParallelism, totalmem } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { Harness, clearArtifacts } from './lib/harness.mjs';
import { insideNamespace, namespaceFlags, runInNamespace } from './lib/namespace.mjs';
import { processorSeconds } from './lib/processes.mjs';
import { registeredTests, runTests } from './lib/runner.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const ROOT = resolve(HERE, '..');
/** The whole run inside the namespace; far above what it needs, so that nothing can hang a CI run. */
const RUN_LIMIT_MS = 70 * 60_000;

/** @param {{ passed: number, failed: number, pending: number }} counts */
function summary(counts) {
  console.log(`e2e: ${counts.passed} passed, ${counts.failed} failed, ${counts.pending} skipped`);
}

function options() {
  return parseArgs({
    options: {
      binary: { type: 'string', default: join(ROOT, 'build', 'velkora-desktop') },
      'web-export': { type: 'string', default: join(ROOT, 'web', '.next-desktop') },
      artifacts: { type: 'string', default: join(ROOT, 'build', 'e2e-artifacts') },
      // Given more than once: the tests whose names contain any of them.
      only: { type: 'string', multiple: true },
      jobs: { type: 'string', default: process.env.VELKORA_E2E_JOBS },
      // Set by the run for each of its jobs.
      shard: { type: 'string' },
    },
  }).values;
}

/** @param {string[] | undefined} only */
async function loadTests(only) {
  for (const file of readdirSync(join(HERE, 'tests')).filter((f) => f.endsWith('.test.mjs')).sort()) {
    await import(pathToFileURL(join(HERE, 'tests', file)).href);
  }
  // The tests given the most time first, so that with several jobs a long one does not start last.
  return registeredTests()
    .filter((t) => only === undefined || only.some((part) => t.name.includes(part)))
    .sort((a, b) => Number(a.late) - Number(b.late) || b.timeoutMs - a.timeoutMs);
}

/**
 * How many namespaces run side by side: one for every two processors (the program's web process keeps one busy
 * while a page renders), and never more than memory holds at about 1.5 GiB each.
 * @param {string | undefined} asked
 */
function jobCount(asked) {
  if (asked !== undefined) {
    const n = Number(asked);
    if (!Number.isInteger(n) || n < 1) throw new Error(`--jobs must be a whole number of at least 1, not "${asked}"`);
    return n;
  }
  const byMemory = Math.floor(totalmem() / (1.5 * 2 ** 30));
  return Math.max(1, Math.min(4, Math.floor(availableParallelism() / 2), byMemory));
}

/** The folder where jobs claim tests, inside the artefacts folder that every namespace sees. */
const claimsDir = (/** @type {string} */ artifacts) => join(artifacts, '.claims');

/** @param {string} dir */
function claimer(dir) {
  return (/** @type {number} */ index) => {
    try {
      closeSync(openSync(join(dir, String(index)), 'wx'));
      return true;
    } catch {
      return false;
    }
  };
}

const SUMMARY = /^e2e: (\d+) passed, (\d+) failed, (\d+) skipped$/;
const PROCESSOR = /^e2e: (\d+) s of processor time in this namespace$/;
/** @param {number} seconds */
const processorLine = (seconds) => `e2e: ${seconds.toFixed(0)} s of processor time in this namespace`;

/**
 * Runs the jobs side by side and adds up their summaries; a job that ends without one fails the run.
 * @param {string[]} flags
 * @param {number} jobs
 * @param {string} artifacts
 */
async function runJobs(flags, jobs, artifacts) {
  clearArtifacts(artifacts);
  mkdirSync(claimsDir(artifacts));
  console.log(`e2e: ${jobs} jobs side by side`);
  const counts = { passed: 0, failed: 0, pending: 0 };
  let processor = 0;
  /** @type {string[][]} each failure's head line and the first lines of its error */
  const failures = [];
  const statuses = await Promise.all(
    Array.from({ length: jobs }, (_, i) => {
      const shard = String(i + 1);
      let summarised = false;
      /** @type {string[] | undefined} */
      let failure;
      return runInNamespace(flags, fileURLToPath(import.meta.url), 'e2e', {
        extraArgs: ['--shard', shard],
        onLine: (line) => {
          if (line.startsWith('FAIL')) failures.push((failure = [`[${shard}] ${line}`]));
          else if (failure && /^\s/.test(line) && failure.length < 3) failure.push(line);
          else failure = undefined;
          processor += Number(PROCESSOR.exec(line)?.[1] ?? 0);
          const found = SUMMARY.exec(line);
          if (found) {
            summarised = true;
            counts.passed += Number(found[1]);
            counts.failed += Number(found[2]);
            counts.pending += Number(found[3]);
          }
          console.log(`[${shard}] ${line}`);
        },
      }).then((status) => (summarised ? status : 1));
    }),
  );
  // Again at the end, where a shortened log still shows them.
  for (const lines of failures) console.log(lines.join('\n'));
  console.log(`e2e: ${processor} s of processor time in ${jobs} namespaces`);
  summary(counts);
  const ran = counts.passed + counts.failed + counts.pending > 0;
  if (!ran) console.log('e2e: no test ran');
  return ran && statuses.every((s) => s === 0) ? 0 : 1;
}

async function outside() {
  const values = options();
  const found = await namespaceFlags();
  if ('unavailable' in found) {
    const tests = await loadTests(values.only);
    console.log(`e2e: skipped: the harness needs a private namespace: ${found.unavailable}`);
    summary({ passed: 0, failed: 0, pending: tests.length });
    return 0;
  }
  const selected = (await loadTests(values.only)).length;
  if (selected === 0) {
    console.log(values.only === undefined ? 'e2e: no tests found' : `e2e: no test name contains ${values.only.map((part) => `"${part}"`).join(' or ')}`);
    return 1;
  }
  // More jobs than tests would start namespaces that have nothing to run.
  const jobs = Math.min(jobCount(values.jobs), selected);
  if (jobs === 1) return runInNamespace(found.flags, fileURLToPath(import.meta.url), 'e2e');
  return runJobs(found.flags, jobs, resolve(values.artifacts));
}

async function inside() {
  const values = options();
  setTimeout(() => {
    console.error(`e2e: the run took longer than ${RUN_LIMIT_MS / 60_000} minutes; stopping it`);
    process.exit(1);
  }, RUN_LIMIT_MS).unref();

  const tests = await loadTests(values.only);

  let harness;
  let startError;
  try {
    harness = await Harness.start({
      root: ROOT,
      binary: resolve(values.binary),
      webExport: resolve(values['web-export']),
      artifacts: resolve(values.artifacts),
      shard: values.shard,
    });
  } catch (error) {
    startError = error instanceof Error ? error.message : String(error);
    console.error(`e2e: the harness did not start: ${startError}`);
  }
  const claim = values.shard === undefined ? undefined : claimer(claimsDir(resolve(values.artifacts)));
  const counts = await runTests(tests, harness, claim);
  await harness?.stop();
  console.log(processorLine(processorSeconds()));
  summary(counts);
  // A shard may find every test claimed by the others; a whole run that ran nothing has failed.
  const ranNothing = values.shard === undefined && counts.passed + counts.failed + counts.pending === 0;
  if (ranNothing) console.log('e2e: no test ran');
  return counts.failed === 0 && startError === undefined && !ranNothing ? 0 : 1;
}

const status = await (insideNamespace() ? inside() : outside());
process.exit(status);
