#!/usr/bin/env node
// CPU that the web process burns while a screen shows only its loading animation, in the program and in the bare
// WebKitGTK baseline showing the same page from the same export, one after the other on the harness's display
// (Xvfb): the reader of a seeded document whose answer the stand-in holds back (its skeleton), and the documents
// page (its activity indicator). Runs interleaved; medians.
// Usage: node bench/idle_cpu.mjs [--binary build/velkora-desktop] [--baseline build/bench/startup_baseline]
import { readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { pageIsLive } from '../e2e/lib/page.mjs';
import { Service, sleep, waitFor } from '../e2e/lib/processes.mjs';
import { ROOT, TICKS_PER_SECOND, benchInHarness, cpuTicks, descendants, webProcessOf } from './lib/in-harness.mjs';

const SCREENS = [
  { name: "the reader's loading screen", page: 'doc/desktop-route/index.html?docId=doc_launch', shows: '[data-testid="Skeleton"]' },
  { name: 'the documents page', page: 'docs/index.html', shows: '[data-testid="ScreenPlaceholder"]' },
];
const HELD_BACK_MS = 120_000;
const RUNS = 3;
const SETTLE_MS = 3000;
const WINDOW_MS = 8000;
const GOAL_PERCENT = 15;

const { values } = parseArgs({
  options: {
    binary: { type: 'string', default: join(ROOT, 'build', 'velkora-desktop') },
    baseline: { type: 'string', default: join(ROOT, 'build', 'bench', 'startup_baseline') },
  },
});

/**
 * Percent of one core that each process used over the window.
 * @param {number[]} pids
 */
async function load(pids) {
  const before = pids.map(cpuTicks);
  const started = performance.now();
  await sleep(WINDOW_MS);
  const after = pids.map(cpuTicks);
  const seconds = (performance.now() - started) / 1000;
  return pids.map((_, i) => {
    const [b, a] = [before[i], after[i]];
    if (b === undefined || a === undefined) throw new Error(`process ${pids[i]} ended while it was measured`);
    return (100 * (a - b)) / TICKS_PER_SECOND / seconds;
  });
}

/** @typedef {(typeof SCREENS)[number]} Screen */

/**
 * The program on the screen: its web process's load and its own.
 * @param {import('../e2e/lib/harness.mjs').Harness} h
 * @param {Screen} screen
 * @param {boolean} keepPicture
 */
async function programLoad(h, screen, keepPicture) {
  const session = await h.launch();
  try {
    await pageIsLive(session);
    await session.command('POST', '/window/rect', { width: 1280, height: 860 });
    await session.navigate(`app://localhost/${screen.page}`);
    await session.waitForScript(screen.name, `return !!document.querySelector(${JSON.stringify(screen.shows)})`, 30_000);
    await sleep(SETTLE_MS);
    const program = descendants(/** @type {number} */ (session.driver.child.pid)).find((p) => p.name.startsWith('velkora-deskto'));
    const web = webProcessOf(/** @type {number} */ (session.driver.child.pid));
    if (!program || !web) throw new Error('the program or its web process was not found');
    const [webLoad, programOwn] = await load([web.pid, program.pid]);
    if (keepPicture) await h.saveScreenshot(session, `program ${screen.page}`);
    return { web: /** @type {number} */ (webLoad), program: /** @type {number} */ (programOwn) };
  } finally {
    await session.close();
  }
}

/**
 * The baseline on the same page, once it shows what the program showed: its web process's load.
 * @param {import('../e2e/lib/harness.mjs').Harness} h
 * @param {Screen} screen
 */
async function baselineLoad(h, screen) {
  const logPath = join(h.testDir, 'baseline.log');
  writeFileSync(logPath, '');
  const baseline = Service.start('startup_baseline', resolve(values.baseline), [join(ROOT, 'web', '.next-desktop'), screen.page, screen.shows], {
    env: h.programEnvironment(h.freshHome(), {}),
    logPath,
  });
  try {
    const pid = /** @type {number} */ (baseline.child.pid);
    await waitFor(`${screen.name} in the baseline`, async () => (/^ready$/m.test(readFileSync(logPath, 'utf8')) ? true : undefined), {
      timeoutMs: 120_000,
      intervalMs: 100,
      service: baseline,
    });
    const web = await waitFor('the baseline web process', async () => webProcessOf(pid), { timeoutMs: 10_000, service: baseline });
    await sleep(SETTLE_MS);
    const [webLoad] = await load([web.pid]);
    return /** @type {number} */ (webLoad);
  } finally {
    await baseline.stop();
  }
}

/** @param {number[]} values */
const median = (values) => /** @type {number} */ ([...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]);

await benchInHarness(fileURLToPath(import.meta.url), 'idle cpu', values.binary, async (h) => {
  for (const screen of SCREENS) {
    const program = [], ui = [], baseline = [];
    for (let run = 0; run < RUNS; ++run) {
      // The document's answer is held back for every start; interleaved, so that both see the same machine load.
      await h.devservice.call('POST', '/graphql/faults', { operationName: 'DocDetail', mode: 'delay', ms: HELD_BACK_MS, times: 10 });
      const measured = await programLoad(h, screen, run === 0);
      program.push(measured.web);
      ui.push(measured.program);
      baseline.push(await baselineLoad(h, screen));
      await h.devservice.call('DELETE', '/graphql/faults');
    }
    const [p, b] = [median(program), median(baseline)];
    console.log(
      `idle CPU of the web process on ${screen.name} (median of ${RUNS}, ${WINDOW_MS / 1000} s windows): ` +
        `program ${p.toFixed(1)}% of a core (goal <= ${GOAL_PERCENT}%; its UI process ${median(ui).toFixed(1)}%), ` +
        `baseline ${b.toFixed(1)}%, ratio ${b > 0 ? (p / b).toFixed(3) : '0'}`,
    );
  }
});
