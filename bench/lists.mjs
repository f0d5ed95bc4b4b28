#!/usr/bin/env node
// The library and explore screens with a thousand documents against a page of twenty: the time from opening the
// screen to its first page of cards, and the web process's memory after going through the whole list (the
// library's "Load more" until it goes, explore's list scrolled to its end until no more come) against its memory
// with the first page shown, each screen in a program of its own. The stand-in holds the test account's documents,
// all public and listed, each with its preview picture.
// Usage: node bench/lists.mjs [--binary build/velkora-desktop]
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { waitFor } from '../e2e/lib/processes.mjs';
import { signInThroughBrowser } from '../e2e/lib/sign-in.mjs';
import { ROOT, benchInHarness, descendants, webProcessOf } from './lib/in-harness.mjs';

const RUNS = 3;
const MANY = 1000;
const FEW = 20;
const SCREENS = [
  { name: 'library', page: 'library/index.html', card: '[data-testid^="LibraryScreen.Section.Recent.Doc:"]', more: '[data-testid="LibraryScreen.Section.Recent.LoadMore"]' },
  { name: 'explore', page: 'explore/index.html', card: '[data-testid^="ExploreScreen.DocCard:"]', more: undefined },
];

const { values } = parseArgs({ options: { binary: { type: 'string', default: join(ROOT, 'build', 'velkora-desktop') } } });

const median = (/** @type {number[]} */ list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)] ?? NaN;

/** Proportional resident memory of a process now, in MB. @param {number} pid */
const proportionalMb = (pid) => Number(/^Pss:\s+(\d+) kB$/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))?.[1] ?? 0) / 1024;

/**
 * Proportional memory once it has stopped moving: within 1% of one value for 10 s (readings half a second apart,
 * at most 90 s). The script heap of what was just done is garbage until the engine's collection while the page
 * is idle, which comes seconds after the last work, and the pages freed are handed back after it; neither side
 * counts garbage.
 * @param {number} pid
 */
const settledProportionalMb = async (pid) => {
  /** @type {number[]} */
  const readings = [];
  return waitFor('the web process memory to settle', () => {
    readings.push(proportionalMb(pid));
    const recent = readings.slice(-20);
    const now = recent[recent.length - 1] ?? 0;
    return recent.length === 20 && recent.every((value) => Math.abs(value - now) <= now * 0.01) ? now : undefined;
  }, { timeoutMs: 90_000, intervalMs: 500 }).catch(() => readings[readings.length - 1] ?? 0);
};

const ELEMENTS = 'return document.getElementsByTagName("*").length;';

/**
 * Scrolls every scrolling box around the last card drawn, and the page, to their ends; answers how many different
 * cards have been drawn so far (a windowed list draws only those near the view).
 */
const TO_END = `
  const cards = document.querySelectorAll(arguments[0]);
  const seen = (window.__benchSeen ??= new Set());
  for (const card of cards) seen.add(card.getAttribute('data-testid'));
  for (let box = cards[cards.length - 1]?.parentElement; box; box = box.parentElement) {
    if (box.scrollHeight > box.clientHeight + 1 && /auto|scroll/.test(getComputedStyle(box).overflowY)) box.scrollTop = box.scrollHeight;
  }
  scrollTo(0, document.documentElement.scrollHeight);
  return seen.size;`;

await benchInHarness(fileURLToPath(import.meta.url), 'lists', values.binary, async (h) => {
  const signedIn = async () => {
    const started = await h.launch();
    await started.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});
    await signInThroughBrowser(h, started);
    return started;
  };
  let session = await signedIn();
  const web = () => {
    const found = webProcessOf(/** @type {number} */ (session.driver.child.pid));
    if (!found) throw new Error('the web process was not found');
    return found;
  };
  let made = 0;
  const fill = async (/** @type {number} */ count) => {
    for (; made < count; made++) {
      const { id } = await h.devservice.call('POST', '/docs', {
        userId: h.testAccount.sub, name: `Listed doc ${String(made).padStart(4, '0')}`, content: `Text of document ${made}.`,
        status: 'PUBLISHED', accessScope: 'ANYONE', listedPublicly: true,
      });
      // Each card shows its document's picture, as documents of the service have once their preview is made.
      await h.devservice.call('POST', `/docs/${id}/preview`, { processingAnswers: 0 });
    }
  };
  /** Opens the screen; the time from the start of its page to its first page of cards on screen, in ms. */
  const firstPage = async (/** @type {(typeof SCREENS)[number]} */ screen) => {
    await session.navigate(`app://localhost/${screen.page}`);
    // Shown once its cards fill the window (a windowed list draws no more than that, and what lies just below).
    return session.waitForScript(
      `the first page of ${screen.name}`,
      `return [...document.querySelectorAll('${screen.card}')].some((card) => card.getBoundingClientRect().bottom >= innerHeight) ? performance.now() : null;`,
      60_000,
    );
  };

  await fill(FEW);
  /** @type {Record<string, { few: number[], many: number[] }>} */
  const times = Object.fromEntries(SCREENS.map((s) => [s.name, { few: [], many: [] }]));
  for (let run = 0; run < RUNS; run++) for (const screen of SCREENS) times[screen.name].few.push(await firstPage(screen));
  await fill(MANY);
  for (let run = 0; run < RUNS; run++) for (const screen of SCREENS) times[screen.name].many.push(await firstPage(screen));
  for (const screen of SCREENS) {
    const [few, many] = [median(times[screen.name].few), median(times[screen.name].many)];
    console.log(`${screen.name}: first page of ${MANY} documents ${many.toFixed(0)} ms, of ${FEW} documents ${few.toFixed(0)} ms (median of ${RUNS})`);
    console.log(`${screen.name} first page, ${MANY} documents / ${FEW}: ${(many / few).toFixed(2)} (goal <= 1.5)`);
  }

  for (const screen of SCREENS) {
    // Each screen in a program of its own: a web process keeps the memory another screen's pass grew it to.
    await session.close();
    session = await signedIn();
    await firstPage(screen);
    const first = await settledProportionalMb(web().pid);
    const firstElements = await session.execute(ELEMENTS);
    let shown = 0;
    for (;;) {
      const before = shown;
      if (screen.more !== undefined) {
        const more = await session.execute(`const b = document.querySelector('${screen.more}'); if (b) { b.scrollIntoView({ block: 'center' }); b.click(); } return !!b;`);
        if (!more) break;
      } else {
        await session.execute(TO_END, screen.card);
      }
      // More cards, or none within a while: the list's end.
      const grown = await waitFor(`more cards in ${screen.name}`, async () => {
        const count = await session.execute(TO_END, screen.card);
        return count > before ? count : undefined;
      }, { timeoutMs: 10_000, intervalMs: 100 }).catch(() => before);
      if (grown === before) break;
      shown = grown;
    }
    // A list that stopped short would make the figure one of a shorter list: it would miss a page (20) or more. A
    // card or two that one jump to the end passed over and the next did not reach are never drawn.
    if (shown <= MANY - FEW) throw new Error(`${screen.name} showed ${shown} of the ${MANY} documents`);
    const all = await settledProportionalMb(web().pid);
    const allElements = await session.execute(ELEMENTS);
    const peakKb = descendants(/** @type {number} */ (session.driver.child.pid)).find((p) => p.name.startsWith('WebKitWebProces'))?.peakKb ?? 0;
    console.log(
      `${screen.name}: ${shown} cards gone through; web process proportional memory ${all.toFixed(0)} MB, ${first.toFixed(0)} MB with the first page ` +
        `(peak ${(peakKb / 1024).toFixed(0)} MB); ${allElements} elements in the page, ${firstElements} with the first page`,
    );
    console.log(`${screen.name} memory, all ${MANY} documents gone through / first page: ${(all / first).toFixed(2)} (goal <= 1.2)`);
  }
});
