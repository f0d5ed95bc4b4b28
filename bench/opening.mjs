#!/usr/bin/env node
// Opening a document of 300 mixed blocks from the library, as a person does: a click on its card opens it in the
// editor, its menu's "Open doc" in the reader. The time from the click to the editor taking input with the whole
// text in it, against the time to the reader showing the same text. Interleaved runs; medians.
// Usage: node bench/opening.mjs [--binary build/velkora-desktop]
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { signInThroughBrowser } from '../e2e/lib/sign-in.mjs';
import { ROOT, benchInHarness } from './lib/in-harness.mjs';
import { mixedDocument } from './web/document.mjs';

const RUNS = 3;
const GOAL = 2;
const AREA = '[data-testid="Editor"] .markdown-editor-content-area';
const CARD = 'LibraryScreen.Section.Recent.Doc:';
// The last heading of the text: once it is there, every block before it is.
const LAST = 'Section 288';

const { values } = parseArgs({ options: { binary: { type: 'string', default: join(ROOT, 'build', 'velkora-desktop') } } });

/**
 * Answers the time (ms since the epoch) at which `within` holds the last heading, once it does: as a heading
 * element, or (`anyText`) anywhere in its text, as the reader draws headings of its own.
 */
const shown = (/** @type {string} */ within, /** @type {string} */ more = 'true', /** @type {string} */ anyText = 'false') =>
  `const root = document.querySelector(${JSON.stringify(within)});
   const done = root && ${more} && (${anyText} || [...root.querySelectorAll('h2')].some((h) => h.textContent.trim() === ${JSON.stringify(LAST)}));
   return done ? performance.timeOrigin + performance.now() : null;`;

const median = (/** @type {number[]} */ list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)] ?? NaN;

await benchInHarness(fileURLToPath(import.meta.url), 'opening', values.binary, async (h) => {
  const session = await h.launch();
  await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});
  await signInThroughBrowser(h, session);
  const { id } = await h.devservice.call('POST', '/docs', { userId: h.testAccount.sub, name: 'Three hundred blocks', content: mixedDocument() });
  const card = `[data-testid="${CARD}${id}"]`;

  const library = async () => {
    await session.navigate('app://localhost/library/index.html');
    await session.waitForScript('the card in the library', `return !!document.querySelector('${card}')`, 60_000);
  };
  const editor = [];
  const reader = [];
  for (let run = 0; run < RUNS; run++) {
    await library();
    let clicked = Date.now();
    await session.click(await session.find(card));
    editor.push((await session.waitForScript('the editor taking input', shown(AREA, 'root.isContentEditable'), 60_000)) - clicked);

    await library();
    await session.click(await session.find(`[data-testid="DocCard.Menu:${id}"]`));
    const open = await session.waitForScript('the card menu', `return [...document.querySelectorAll('[role="menuitem"], a, button')].find((item) => item.textContent.trim() === 'Open doc') ? true : null;`, 15_000);
    if (!open) throw new Error('the card menu has no "Open doc"');
    clicked = Date.now();
    await session.execute(`[...document.querySelectorAll('[role="menuitem"], a, button')].find((item) => item.textContent.trim() === 'Open doc').click();`);
    reader.push(
      (await session.waitForScript('the reader showing the document', shown('body', `document.body.textContent.includes(${JSON.stringify(LAST)})`, 'true'), 60_000).catch(async (error) => {
        await h.saveScreenshot(session, 'reader not shown');
        throw error;
      })) - clicked,
    );
    console.log(`  run ${run + 1}: editor ${editor.at(-1)} ms, reader ${reader.at(-1)} ms`);
  }
  const [e, r] = [median(editor), median(reader)];
  console.log(`opening the 300-block document from the library (median of ${RUNS}): editor taking input ${e.toFixed(0)} ms, reader showing it ${r.toFixed(0)} ms`);
  console.log(`opening in the editor / in the reader: ${(e / r).toFixed(2)} (goal <= ${GOAL})`);
});
