#!/usr/bin/env node
// Typing as a person types: real X key events to the end of the first heading of a document of 300 mixed blocks,
// in the rich editor and in the source view, and in a bare editor of each one's library holding the same text in
// the same web view. For each key, the time from its key event to the frame that shows its letter: the page notes
// when the letter is in the caret's block, and the frame is the next one after that (a task posted from its
// animation frame runs once it has been drawn). Keys come in a burst 10 ms apart, then one at a time. Then the
// rich editor's blur after an edit in one of three headings: it writes the text out at once and hands it on.
// Usage: node bench/typing.mjs [--binary build/velkora-desktop]
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { Person, xdotool } from '../e2e/lib/person.mjs';
import { signInThroughBrowser } from '../e2e/lib/sign-in.mjs';
import { ROOT, benchInHarness } from './lib/in-harness.mjs';
import { bundleForPage } from './web/bundle.mjs';
import { mixedDocument } from './web/document.mjs';

const KEYS = 200;
const FRAME_MS = 1000 / 60;
const TEXT = 'the quick brown fox jumps over the lazy dog '.repeat(5).slice(0, KEYS);
const AREA = '[data-testid="Editor"] .markdown-editor-content-area';
const BLOCKS = 'h1, h2, h3, p, li, .cm-line';

/**
 * Notes, for each key typed from now on, when its event was made (the event's time stamp) and when the frame that
 * shows its letter was drawn. The letter shows once the text of the caret's block has grown past it.
 */
const PROBE = `
  const probe = { starts: [], shown: [], base: 0 };
  const block = () => {
    const node = getSelection()?.anchorNode;
    const element = node && (node.nodeType === 1 ? node : node.parentElement);
    return element?.closest(${JSON.stringify(BLOCKS)}) ?? null;
  };
  probe.length = () => block()?.textContent.length ?? -1;
  probe.text = () => block()?.textContent ?? '';
  probe.base = probe.length();
  probe.before = probe.text();
  let noted = 0;
  addEventListener('keydown', (event) => { if (event.key.length === 1) probe.starts.push(event.timeStamp); }, true);
  // The page's own work: a chain of tasks, each posting the next, finds the main thread taken for as long as a
  // gap between two of them lasts; the gaps are added up until the probe stops.
  probe.busy = 0;
  probe.stopped = false;
  const channel = new MessageChannel();
  let last = performance.now();
  channel.port1.onmessage = () => {
    const now = performance.now();
    if (now - last > 1) probe.busy += now - last;
    last = now;
    if (!probe.stopped) channel.port2.postMessage(0);
  };
  channel.port2.postMessage(0);
  new MutationObserver(() => {
    const keys = [];
    for (const reached = probe.length() - probe.base; noted < reached; noted++) keys.push(noted);
    if (keys.length === 0) return;
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => { const drawn = performance.now(); for (const key of keys) probe.shown[key] = drawn; };
      channel.port2.postMessage(0);
    });
  }).observe(document.body, { subtree: true, childList: true, characterData: true });
  window.__typing = probe;
  return probe.base;`;

/** Where the text of the first block matching `arguments[0]` ends on the page: a point just inside its last line. */
const END_OF_BLOCK = `
  const block = document.querySelector(arguments[0]);
  const range = document.createRange();
  range.selectNodeContents(block);
  const rects = [...range.getClientRects()].filter((r) => r.width > 0);
  const last = rects[rects.length - 1] ?? block.getBoundingClientRect();
  return { x: last.right - 2, y: last.top + last.height / 2 };`;

/**
 * Answers how long the editor's text takes to leave it: blur writes out at once an edit not written yet, and the
 * host hears the text in the same task.
 */
const WRITE_OUT = `
  const area = document.querySelector(${JSON.stringify(AREA)});
  const started = performance.now();
  area.blur();
  return performance.now() - started;`;

/** Answers once the first `arguments[0]` keys have been drawn, or with null after `arguments[1]` ms. */
const DRAWN = `
  const [count, limit, done] = arguments;
  const started = performance.now();
  const ask = () => {
    const probe = window.__typing;
    if (probe.shown.length >= count && probe.shown.slice(0, count).every((t) => t !== undefined)) return done(true);
    if (performance.now() - started > limit) return done(null);
    setTimeout(ask, 2);
  };
  ask();`;

const { values } = parseArgs({ options: { binary: { type: 'string', default: join(ROOT, 'build', 'velkora-desktop') } } });

const percentile = (/** @type {number[]} */ list, /** @type {number} */ p) => {
  const sorted = [...list].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] ?? NaN;
};
const median = (/** @type {number[]} */ list) => percentile(list, 50);

/**
 * Types the keys as `how` says into the block the caret is in, and answers each key's latency in ms.
 * @param {import('../e2e/lib/harness.mjs').Harness} h
 * @param {import('../e2e/lib/webdriver.mjs').WebDriverSession} session
 * @param {'burst' | 'one by one'} how
 */
async function typed(h, session, how) {
  await session.execute(PROBE);
  if (how === 'burst') {
    await xdotool(h, 'type', '--delay', '10', '--', TEXT);
    // A slow editor may take long to catch up; each ask stays well inside the driver's script limit.
    let all = false;
    for (const deadline = Date.now() + 300_000; !all && Date.now() < deadline; ) all = await session.executeAsync(DRAWN, KEYS, 20_000);
    if (!all) {
      await h.saveScreenshot(session, 'keys not drawn');
      const state = await session.execute('const p = window.__typing; return { events: p.starts.length, drawn: p.shown.filter((t) => t !== undefined).length, base: p.base, now: p.length(), text: p.text().slice(-80) };');
      throw new Error(`not every key was drawn within 5 minutes: ${JSON.stringify(state)}`);
    }
  } else {
    for (const [i, letter] of [...TEXT].entries()) {
      await xdotool(h, 'key', letter === ' ' ? 'space' : letter);
      if (!(await session.executeAsync(DRAWN, i + 1, 20_000))) throw new Error(`key ${i + 1} was not drawn`);
    }
  }
  const probe = await session.execute('const p = window.__typing; p.stopped = true; return { starts: p.starts, shown: p.shown, busy: p.busy, before: p.before, text: p.text() };');
  if (probe.starts.length !== KEYS) throw new Error(`${probe.starts.length} key events for ${KEYS} keys`);
  // A letter drawn elsewhere than after the one before it (the caret moved while the keys came) is a fault.
  const inOrder = probe.text === probe.before + TEXT;
  if (!inOrder) console.log(`  the block does not hold the keys in the order typed: ${JSON.stringify(probe.text.slice(-KEYS - 40))}`);
  const pace = probe.starts.slice(1).map((/** @type {number} */ t, /** @type {number} */ i) => t - probe.starts[i]);
  return { latencies: probe.shown.map((/** @type {number} */ t, /** @type {number} */ i) => t - probe.starts[i]), pace: median(pace), inOrder, busy: probe.busy / KEYS };
}

/**
 * Puts the caret at the end of the first block matching `target` with a real click and End, then types.
 * @param {import('../e2e/lib/harness.mjs').Harness} h
 * @param {import('../e2e/lib/webdriver.mjs').WebDriverSession} session
 * @param {string} target
 */
async function typingAt(h, session, target) {
  const person = await Person.at(h, session);
  const figures = {};
  for (const how of /** @type {const} */ (['burst', 'one by one'])) {
    // A click just inside the end of the block's last line: on a block wrapped over several lines (as typing makes
    // it), End would only go to the end of the line clicked.
    const end = await session.execute(END_OF_BLOCK, target);
    await person.clickAt(end.x, end.y);
    await person.press('End');
    await person.settled();
    const own = (figures[how] = await typed(h, session, how));
    console.log(`  ${target}, ${how}: median ${median(own.latencies).toFixed(1)} ms, p95 ${percentile(own.latencies, 95).toFixed(1)} ms, ${own.pace.toFixed(1)} ms apart, main thread taken ${own.busy.toFixed(1)} ms a key`);
  }
  return figures;
}

const WRITES = 9;

/**
 * After a key typed at the end of one heading and then another, how long the write-out of the whole text takes.
 * @param {import('../e2e/lib/harness.mjs').Harness} h
 * @param {import('../e2e/lib/webdriver.mjs').WebDriverSession} session
 */
async function writeOuts(h, session) {
  const person = await Person.at(h, session);
  const times = [];
  for (let i = 0; i < WRITES; i++) {
    const heading = `${AREA} h2:nth-of-type(${1 + (i % 3)})`;
    await session.execute('document.querySelector(arguments[0]).scrollIntoView({ block: "center" });', heading);
    const end = await session.execute(END_OF_BLOCK, heading);
    await person.clickAt(end.x, end.y);
    await person.press('End');
    const before = await session.execute('return document.querySelector(arguments[0]).textContent.length', heading);
    await xdotool(h, 'key', 'y');
    await session.waitForScript('the key in the heading', `return document.querySelector(${JSON.stringify(heading)}).textContent.length > ${before}`, 20_000);
    times.push(await session.execute(WRITE_OUT));
  }
  return times;
}

await benchInHarness(fileURLToPath(import.meta.url), 'typing', values.binary, async (h) => {
  const bundle = await bundleForPage(join(ROOT, 'bench', 'web', 'bare_editors.ts'), 'BareEditors');
  const text = mixedDocument();
  const session = await h.launch();
  await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});
  await signInThroughBrowser(h, session);
  const { id } = await h.devservice.call('POST', '/docs', { userId: h.testAccount.sub, name: 'Three hundred blocks', content: text });
  const editor = `app://localhost/doc/desktop-route/update/index.html?docId=${id}`;

  /** @type {Record<string, Record<string, { latencies: number[], pace: number, inOrder: boolean, busy: number }>>} */
  const results = {};
  await session.navigate(editor);
  await session.waitForScript('the rich editor with the document', `return document.querySelectorAll('${AREA} h2').length >= 25`, 60_000);
  results['rich editor'] = await typingAt(h, session, `${AREA} h2`);
  const writes = await writeOuts(h, session);

  await session.navigate(`${editor}&editorMode=source`);
  await session.waitForScript('the source view with the document', 'return !!document.querySelector(\'[data-testid="Source.Editor"] .cm-content[contenteditable="true"] .cm-line\')', 90_000).catch(async (error) => {
    await h.saveScreenshot(session, 'no source view');
    throw error;
  });
  results['source view'] = await typingAt(h, session, '[data-testid="Source.Editor"] .cm-line');

  for (const [name, make, target] of [
    ['bare rich editor', 'bareRichEditor', '[data-testid="Bare.Rich"] h2'],
    ['bare source view', 'bareSourceView', '[data-testid="Bare.Source"] .cm-line'],
  ]) {
    await session.navigate(editor);
    await session.waitForScript('the rich editor', `return !!document.querySelector('${AREA} h2')`, 60_000);
    // The page of the editor goes, and the bare editor alone takes its place in the same window.
    await session.execute(`document.body.replaceChildren(); ${bundle}; BareEditors.${make}(arguments[0]);`, text);
    results[name] = await typingAt(h, session, target);
  }

  console.log(`rich editor, blur after an edit (the text written out and handed to the page; ${WRITES} edits): median ${median(writes).toFixed(1)} ms, slowest ${Math.max(...writes).toFixed(1)} ms (goal median <= ${FRAME_MS.toFixed(1)})`);

  const pairs = [
    ['rich editor', 'bare rich editor'],
    ['source view', 'bare source view'],
  ];
  for (const [name, bare] of pairs) {
    for (const how of ['burst', 'one by one']) {
      const own = results[name][how];
      const base = results[bare][how];
      const [p50, p95, b50, b95] = [median(own.latencies), percentile(own.latencies, 95), median(base.latencies), percentile(base.latencies, 95)];
      const quarter = KEYS / 4;
      const growth = median(own.latencies.slice(-quarter)) - median(own.latencies.slice(0, quarter));
      const label = `typing in the ${name}, ${how}`;
      console.log(`${label} (${KEYS} keys, ${own.pace.toFixed(1)} ms apart; bare ${base.pace.toFixed(1)} ms): median ${p50.toFixed(1)} ms, bare ${b50.toFixed(1)} ms`);
      console.log(`${label}, p95: ${p95.toFixed(1)} ms (goal <= ${FRAME_MS.toFixed(1)})`);
      console.log(`${label}, p95 / bare p95 ${b95.toFixed(1)} ms: ${(p95 / b95).toFixed(2)} (goal <= 1.5)`);
      console.log(`${label}, the page's main thread taken per key: ${own.busy.toFixed(1)} ms, bare ${base.busy.toFixed(1)} ms`);
      console.log(`${label}, keys in the order typed: ${own.inOrder ? 'yes' : 'no'} (goal yes)`);
      console.log(`${label}, lag growth (last ${quarter} keys' median - first ${quarter}'s): ${growth.toFixed(1)} ms (goal <= ${FRAME_MS.toFixed(1)})`);
    }
  }
});
