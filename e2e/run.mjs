#!/usr/bin/env node
// @ts-check
// End-to-end tests of the real program. Usage:
//   node e2e/run.mjs --binary build/velkora-desktop [--web-export web/.next-desktop] [--artifacts DIR] [--only TEXT]
// Enters a private namespace first (see lib/namespace.mjs), then starts the pieces and runs tests/*.test.mjs.
// The last line reads "e2e: N passed, N failed, N skipped"; skipped counts the pending tests.
import { readdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { Harness } from './lib/harness.mjs';
import { insideNamespace, namespaceFlags, runInNamespace } from './lib/namespace.mjs';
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
      only: { type: 'string' },
    },
  }).values;
}

/** @param {string | undefined} only */
async function loadTests(only) {
  for (const file of readdirSync(join(HERE, 'tests')).filter((f) => f.endsWith('.test.mjs')).sort()) {
    await import(pathToFileURL(join(HERE, 'tests', file)).href);
  }
  return registeredTests().filter((t) => only === undefined || t.name.includes(only));
}

async function outside() {
  const found = await namespaceFlags();
  if ('unavailable' in found) {
    const tests = await loadTests(options().only);
    console.log(`e2e: skipped: the harness needs a private namespace: ${found.unavailable}`);
    summary({ passed: 0, failed: 0, pending: tests.length });
    return 0;
  }
  return runInNamespace(found.flags, fileURLToPath(import.meta.url), 'e2e');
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
    });
  } catch (error) {
    startError = error instanceof Error ? error.message : String(error);
    console.error(`e2e: the harness did not start: ${startError}`);
  }
  const counts = await runTests(tests, harness);
  await harness?.stop();
  summary(counts);
  return counts.failed === 0 && startError === undefined ? 0 : 1;
}

const status = await (insideNamespace() ? inside() : outside());
process.exit(status);
