// @ts-check
// The doc editor as a person writes in it, with a real pointer and keyboard: a document three windows tall is
// scrolled to its end by the wheel and reached by typing, with the caret's line and the toolbar on screen, dragged
// by its scroll bar and paged through by Page Up/Down; the pointer passing over the title moves nothing; a Poll
// inserted from the toolbar takes its question and options key by key without losing a character; a new doc's title
// takes the caret and hands it to the text and back, also to a click into a long document's text right after the
// last key of the title; a board's card dialog takes the keys and hides the board under it, scroll bar included, and
// the board scrolls sideways under a touchpad's or a tilted wheel's sideways scroll; the Columns "+" gives the new
// column the caret; a tab label field widens with its text as it is typed; a code block's first line is not covered
// by its controls.
import assert from 'node:assert/strict';
import { openEditor } from '../lib/editor.mjs';
import { byTestId, painted } from '../lib/page.mjs';
import { assertDialogHidesBoard } from '../lib/board-dialog.mjs';
import { Person } from '../lib/person.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';

const CONTENT = '[data-testid="Editor"] .markdown-editor-content-area';
const LAST_LINE = `${CONTENT} > p:last-of-type`;
const TOOLBAR = '[data-testid="Editor"] .toolbar';
/** The pane the editor scrolls in: the nearest scrolling box around it. */
const PANE = `(() => { let el = document.querySelector('[data-testid="Editor"]'); while (el && !/(auto|scroll)/.test(getComputedStyle(el).overflowY)) el = el.parentElement; return el; })()`;
const OPTION = (/** @type {number} */ n) => `[data-testid="PollForm.Options"] [data-testid="OptionList.Input.${n}"]`;

/** Positions of the title, the first lines and the toolbar: what must not move while the pointer only hovers. */
const LAYOUT = `return ['[data-testid="DocForm.Input.Name"]', '${CONTENT} > p:nth-of-type(1)', '${CONTENT} > p:nth-of-type(2)', '${TOOLBAR}']
  .map((s) => { const r = document.querySelector(s)?.getBoundingClientRect(); return r ? [s, Math.round(r.top), Math.round(r.left)] : [s, null]; });`;

/** Where the caret's line is drawn, and whether it stands between the top of the pane and the toolbar. */
const CARET_IN_VIEW = `
  const sel = getSelection();
  if (!sel || !sel.focusNode) return null;
  const range = document.createRange();
  range.setStart(sel.focusNode, sel.focusOffset);
  let r = [...range.getClientRects()].find((x) => x.height > 0);
  if (!r) r = (sel.focusNode.nodeType === 1 ? sel.focusNode : sel.focusNode.parentElement).getBoundingClientRect();
  const pane = ${PANE}.getBoundingClientRect();
  const bar = document.querySelector('${TOOLBAR}').getBoundingClientRect();
  return { top: r.top, bottom: r.bottom, visible: r.top >= pane.top && r.bottom <= bar.top && bar.bottom <= innerHeight + 1 && bar.top >= pane.top };`;

/** The pane's box on the page and how far it scrolls. */
const PANE_METRICS = `const pane = ${PANE}; const r = pane.getBoundingClientRect();
  return { top: r.top, right: r.right, height: r.height, scrollTop: pane.scrollTop, scrollHeight: pane.scrollHeight, clientHeight: pane.clientHeight };`;

/** The band of the pane a person reads in: from its top to the toolbar pinned over its foot. */
const BAND = `const band = { top: ${PANE}.getBoundingClientRect().top, bottom: document.querySelector('${TOOLBAR}').getBoundingClientRect().top };`;

/** The place (1 for the first) among the text's paragraphs of the one across the middle of the band. */
const MIDDLE_LINE = `${BAND} const y = (band.top + band.bottom) / 2;
  return [...document.querySelectorAll('${CONTENT} > p')].findIndex((p) => { const r = p.getBoundingClientRect(); return r.top <= y && r.bottom >= y - 20; }) + 1;`;

/**
 * The caret's paragraph (its place), its line's height on the screen and whether it is in the band, with the first
 * and the last paragraph wholly in the band and the pane's position.
 */
const CARET_LINE = `${BAND}
  const sel = getSelection();
  if (!sel || !sel.focusNode) return null;
  const range = document.createRange();
  range.setStart(sel.focusNode, sel.focusOffset);
  const r = [...range.getClientRects()].find((x) => x.height > 0);
  if (!r) return null;
  const ps = [...document.querySelectorAll('${CONTENT} > p')];
  const whole = ps.map((p, i) => [i + 1, p.getBoundingClientRect()]).filter(([, b]) => b.top >= band.top && b.bottom <= band.bottom).map(([i]) => i);
  const node = sel.focusNode.nodeType === 1 ? sel.focusNode : sel.focusNode.parentElement;
  return { line: ps.indexOf(node.closest('${CONTENT} > p')) + 1, top: r.top, visible: r.top >= band.top && r.bottom <= band.bottom,
           firstWhole: whole[0], lastWhole: whole.at(-1), bandTop: band.top, scrollTop: ${PANE}.scrollTop };`;

/**
 * Turns the wheel where the pointer is until `target` is on screen and not covered (by the toolbar, for one), and
 * waits for the smooth scroll to come to rest there, so that a click aimed at it lands on it.
 * @param {Person} person @param {string} target
 */
const reachByWheel = async (person, target) => {
  await waitFor(`${target} by the wheel`, async () => {
    const seen = await person.probe(target);
    if (seen.inView && seen.hit) return true;
    await person.wheel(seen.y > 0 ? 2 : -2);
    return undefined;
  }, { timeoutMs: 60_000, intervalMs: 50 });
  await atRest(person, target);
};

/**
 * Waits for a smooth scroll to come to rest with `target` on screen and not covered; answers where it stands.
 * @param {Person} person @param {string} target
 */
const atRest = async (person, target) => {
  let last = await person.probe(target);
  return waitFor(`${target} at rest`, async () => {
    await person.settled();
    const now = await person.probe(target);
    const still = now.y === last.y && now.x === last.x;
    last = now;
    return still && now.inView && now.hit ? now : undefined;
  }, { timeoutMs: 10_000, intervalMs: 50 });
};

const paragraphs = Array.from({ length: 70 }, (_, i) => `Paragraph ${i + 1} of the long harbour log, with enough words to fill a line of the page.`);

test('a document three windows tall scrolls to its end by wheel and by typing, by its scroll bar and by Page Up/Down, keeps the toolbar in view, does not move under a hovering pointer, and a new Poll keeps every key', async (h) => {
  const { id: docId } = await h.devservice.call('POST', '/docs', { name: 'Harbour log', content: paragraphs.join('\n\n'), login: h.testAccount.login });
  const session = await signedInReader(h);
  await openEditor(session, docId);
  await session.waitForScript('the long text in the editor', `return document.querySelectorAll('${CONTENT} > p').length >= 70;`, 60_000);
  const person = await Person.at(h, session);
  const tall = await session.execute(`return { content: ${PANE}.scrollHeight, window: innerHeight };`);
  assert.ok(tall.content >= 3 * tall.window, `the document is ${tall.content} px for a ${tall.window} px window`);

  // The pointer comes from below onto the title: the row of artwork actions shows, and nothing moves.
  await person.moveTo(`${CONTENT} > p:nth-of-type(3)`);
  await painted(session);
  const before = await session.execute(LAYOUT);
  await person.moveTo('[data-testid="DocForm.Input.Name"]');
  await session.waitForScript('the artwork actions shown', `return getComputedStyle(${byTestId('DocArtworkHeader.Controls')}).opacity === '1';`, 5_000);
  assert.deepEqual(await session.execute(LAYOUT), before, 'the document moved when the pointer came over the title');

  // The wheel brings the end of the document into view; the title bar and the toolbar stay where they are.
  const navBar = await person.probe('[data-testid="DocForm.NavBar"]');
  await person.wheel(0, `${CONTENT} > p:nth-of-type(4)`);
  await reachByWheel(person, LAST_LINE);
  assert.deepEqual(await person.probe('[data-testid="DocForm.NavBar"]'), navBar, 'the navigation bar moved with the text');
  const bar = await person.probe('[data-testid="Editor.Toolbar.InsertComponent"]');
  assert.ok(bar.inView && bar.hit, `the toolbar is not in reach at the end: ${JSON.stringify(bar)}`);
  await painted(session);
  await h.saveScreenshot(session, 'long document scrolled to its end by the wheel');

  // Back at the top by Ctrl+Home, then typing at the end by Ctrl+End: the caret's line is on screen all along.
  await person.click(`${CONTENT} > p:nth-of-type(66)`);
  await person.press('ctrl+Home');
  await session.waitForScript('the first line in view', `const r = document.querySelector('${CONTENT} > p').getBoundingClientRect(); return r.top >= ${PANE}.getBoundingClientRect().top;`, 5_000);
  await person.press('ctrl+End', 'Return');
  await person.type('Tide at noon.');
  await person.press('Return', 'Return', 'Return', 'Return', 'Return', 'Return');
  await person.type('Last line typed.');
  const caret = await session.waitForScript('the caret on screen', `const c = (() => { ${CARET_IN_VIEW} })(); return c && c.visible ? c : null;`, 5_000);
  assert.ok(caret.visible);
  const typed = await session.waitForScript('the typed text at the end', `const ps = [...document.querySelectorAll('${CONTENT} > p')].map((p) => p.textContent); return ps.at(-1) === 'Last line typed.' ? ps.slice(-8) : null;`, 20_000);
  assert.deepEqual(typed, [paragraphs[69], 'Tide at noon.', '', '', '', '', '', 'Last line typed.']);
  // Arrow keys up through the text keep the caret in view too.
  await person.press(...Array(30).fill('Up'));
  await session.waitForScript('the caret on screen after arrows', `const c = (() => { ${CARET_IN_VIEW} })(); return c && c.visible ? c : null;`, 5_000);
  await person.press('ctrl+End');
  await session.waitForScript('the caret back at the end', `const c = (() => { ${CARET_IN_VIEW} })(); return c && c.visible ? c : null;`, 5_000);
  await painted(session);
  await h.saveScreenshot(session, 'long document reached by typing at its end');

  // The scroll bar's thumb, dragged up with the real pointer, takes the text with it: the text moves by the drag
  // times the ratio of the scrolling range to the thumb's travel.
  const pane = await session.execute(PANE_METRICS);
  const thumb = pane.height * (pane.clientHeight / pane.scrollHeight);
  const grip = { x: pane.right - 5, y: pane.top + (pane.scrollTop / (pane.scrollHeight - pane.clientHeight)) * (pane.height - thumb) + thumb / 2 };
  const lineBefore = await person.probe(LAST_LINE);
  await person.dragAt(grip, { x: grip.x, y: grip.y - 200 });
  const dragged = 200 * ((pane.scrollHeight - pane.clientHeight) / (pane.height - thumb));
  const lineAfter = await waitFor('the text moved by the drag', async () => {
    const now = await person.probe(LAST_LINE);
    const before = await session.execute(`return ${PANE}.scrollTop;`);
    await person.settled();
    return before === (await session.execute(`return ${PANE}.scrollTop;`)) && now.y !== lineBefore.y ? person.probe(LAST_LINE) : undefined;
  }, { timeoutMs: 10_000, intervalMs: 100 });
  const moved = lineAfter.y - lineBefore.y;
  assert.ok(Math.abs(moved - dragged) <= dragged * 0.03, `the text moved ${moved} px for a drag that should move it ${Math.round(dragged)} px`);

  // Page Down from a line in the middle of the pane: the text moves up by a page, the caret keeps its place on the
  // screen, and the lines that were at the foot of the pane are still in sight at its top; Page Up goes back.
  const middle = await session.execute(MIDDLE_LINE);
  await person.click(`${CONTENT} > p:nth-of-type(${middle})`);
  const start = await session.waitForScript('the caret in the clicked line', `const c = (() => { ${CARET_LINE} })(); return c && c.line === ${middle} ? c : null;`, 5_000);
  await person.press('Next');
  const paged = await session.waitForScript('the caret a page further', `const c = (() => { ${CARET_LINE} })(); return c && c.line > ${middle} && c.scrollTop !== ${start.scrollTop} ? c : null;`, 5_000);
  assert.ok(paged.visible, `the caret is out of sight after Page Down: ${JSON.stringify(paged)}`);
  assert.ok(Math.abs(paged.top - start.top) <= 30, `the caret jumped on the screen from ${start.top} to ${paged.top}`);
  const footBefore = await session.execute(`return document.querySelector('${CONTENT} > p:nth-of-type(${start.lastWhole})').getBoundingClientRect().bottom;`);
  assert.ok(footBefore > paged.bandTop, `the lines at the foot of the pane went by unseen (last whole line ${start.lastWhole}, now first whole line ${paged.firstWhole})`);
  await person.press('Prior');
  const back = await session.waitForScript('the caret a page back', `const c = (() => { ${CARET_LINE} })(); return c && c.scrollTop === ${start.scrollTop} ? c : null;`, 5_000);
  assert.equal(back.line, middle, 'Page Up did not bring the caret back to its line');
  await person.press('ctrl+End');
  await session.waitForScript('the caret back at the end', `const c = (() => { ${CARET_IN_VIEW} })(); return c && c.visible ? c : null;`, 5_000);

  // A Poll from the toolbar's "+": its question and options take every key, each in its own field.
  await person.click('[data-testid="Editor.Toolbar.InsertComponent"]');
  await session.waitForScript('the insert menu', `return !!${byTestId('ContentForm.InsertComponentMenu.Poll')};`, 10_000);
  await person.click('[data-testid="ContentForm.InsertComponentMenu.Poll"]');
  // The new block has the caret in its first field, in view above the toolbar.
  await session.waitForScript('the caret in the poll question', `return document.activeElement === ${byTestId('PollForm.Input.Prompt')};`, 30_000);
  await person.type('Best time to sail?');
  await session.waitForScript('the question as typed', `return ${byTestId('PollForm.Input.Prompt')}.value === 'Best time to sail?';`, 20_000);
  const prompt = await person.probe('[data-testid="PollForm.Input.Prompt"]');
  assert.ok(prompt.inView && prompt.hit, `the poll question is not in view while typed: ${JSON.stringify(prompt)}`);
  await reachByWheel(person, OPTION(0));
  await person.click(OPTION(0));
  await session.waitForScript('the caret in Option 1 after the click', `return document.activeElement === document.querySelector('${OPTION(0)}');`, 10_000);
  await person.type('Dawn');
  await session.waitForScript('the option as typed', `return document.querySelector('${OPTION(0)}').value === 'Dawn';`, 20_000);
  await person.press('ctrl+a');
  const selected = await session.execute(`const el = document.activeElement; return { id: el.getAttribute('data-testid'), value: el.value, from: el.selectionStart, to: el.selectionEnd };`);
  assert.deepEqual(selected, { id: 'OptionList.Input.0', value: 'Dawn', from: 0, to: 4 }, 'Ctrl+A did not select within the option');
  await person.press('End');
  // The poll may end under the toolbar: a person turns the wheel until "Add Option" shows.
  await reachByWheel(person, '[data-testid="PollForm.Options.Add"]');
  await person.click('[data-testid="PollForm.Options.Add"]');
  await person.type('Noon');
  await session.waitForScript('the second option focused', `return document.activeElement === document.querySelector('${OPTION(1)}');`, 5_000);
  const poll = await session.waitForScript(
    'the poll as typed',
    `const v = (id) => document.querySelector('[data-testid="' + id + '"]')?.value;
     const options = [...document.querySelectorAll('[data-testid="PollForm.Options"] [data-testid^="OptionList.Input."]')].map((el) => el.value);
     return options.length === 2 && options[1] === 'Noon' ? { prompt: v('PollForm.Input.Prompt'), options } : null;`,
    10_000,
  );
  assert.deepEqual(poll, { prompt: 'Best time to sail?', options: ['Dawn', 'Noon'] });
  const pollCaret = await person.probe(OPTION(1));
  const toolbar = await person.probe(TOOLBAR);
  assert.ok(pollCaret.inView && pollCaret.y + pollCaret.height <= toolbar.y, 'the option being typed is under the toolbar');
  await painted(session);
  await h.saveScreenshot(session, 'poll typed at the end of the long document');
}, { timeoutMs: 300_000 });

test('"New doc" opens with the caret in the title; Enter goes on into the text and Backspace in the empty text comes back', async (h) => {
  const session = await signedInReader(h);
  await openEditor(session);
  const person = await Person.at(h, session);
  const inTitle = `return document.activeElement?.getAttribute('data-testid') === 'DocForm.Input.Name';`;
  await session.waitForScript('the caret in the title', inTitle, 60_000);
  await session.waitForScript('the rich editor', `return !!document.querySelector('${CONTENT}');`, 60_000);
  await person.type('Ferry times');
  await person.press('Return');
  await session.waitForScript('the caret in the text', `return document.activeElement === document.querySelector('${CONTENT}');`, 10_000);
  await person.press('BackSpace');
  await session.waitForScript('the caret back in the title', inTitle, 10_000);
  // Back in the text by a click, where the typing goes on.
  await session.waitForScript('the title as typed', `return document.querySelector('[data-testid="DocForm.Input.Name"]').value === 'Ferry times';`, 20_000);
  await person.click(CONTENT);
  await person.type('Boats leave hourly.');
  const written = await session.waitForScript(
    'the title and the text as typed',
    `const name = document.querySelector('[data-testid="DocForm.Input.Name"]').value; const text = document.querySelector('${CONTENT}').textContent;
     return text === 'Boats leave hourly.' ? { name, text } : null;`,
    20_000,
  );
  assert.deepEqual(written, { name: 'Ferry times', text: 'Boats leave hourly.' });

  // In a long document, a title typed with real keys at a fast typist's pace and a click into the text as soon as a
  // hand reaches the pointer, while the page may still be taking the last keys: the click lands after the last one,
  // the title is whole and only the text takes what is typed next.
  const paragraphs = Array.from({ length: 160 }, (_, n) => `Paragraph ${n} about the tides, the ferries and the harbour.`).join('\n\n');
  const { id } = await h.devservice.call('POST', '/docs', { name: 'Harbour', content: paragraphs, login: h.testAccount.login });
  await openEditor(session, id);
  const firstLine = `${CONTENT} > p:first-of-type`;
  await session.waitForScript('the long document in the editor', `return document.querySelectorAll('${CONTENT} > p').length >= 160;`, 60_000);
  // A click into the title while the opened document is still settling has once left the caret nowhere (Ctrl+A
  // then selected the whole page); a person who sees no caret clicks again.
  const titleFocused = `return document.activeElement === document.querySelector('[data-testid="DocForm.Input.Name"]');`;
  await painted(session);
  await session.execute(TRACE_FOCUS);
  await person.click('[data-testid="DocForm.Input.Name"]');
  if (!(await session.waitForScript('the caret in the title', titleFocused, 3_000).catch(() => false))) {
    // What the page saw of the click and where the focus went, for the log of a run where a second click fails too.
    const seen = async () => JSON.stringify({ events: await session.execute('return window.__focusTrace;'), windows: await h.visibleWindows() });
    console.log(`[e2e] no caret in the title after a click: ${await seen()}`);
    await person.click('[data-testid="DocForm.Input.Name"]');
    await session.waitForScript('the caret in the title after a second click', titleFocused, 10_000).catch(async (error) => {
      throw new Error(`${error.message}: ${await seen()}`);
    });
  }
  await person.press('ctrl+a');
  await session.waitForScript('the title selected', `const f = document.querySelector('[data-testid="DocForm.Input.Name"]'); return document.activeElement === f && f.selectionStart === 0 && f.selectionEnd === f.value.length;`, 10_000);
  const before = await session.execute(`return document.querySelector('${firstLine}').textContent;`);
  const line = await session.execute(`const r = document.querySelector('${firstLine}').getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 };`);
  await person.type('Tide tables for the north quay', { delayMs: 10 });
  await person.clickAt(line.x, line.y, { afterMs: 100 });
  await person.type('Boats');
  const handedOver = await session.waitForScript(
    'the title whole and the text typed where clicked',
    `const name = document.querySelector('[data-testid="DocForm.Input.Name"]').value; const text = document.querySelector('${firstLine}').textContent;
     return text.includes('Boats') ? { name, text: text.replace('Boats', '') } : null;`,
    30_000,
  );
  assert.deepEqual(handedOver, { name: 'Tide tables for the north quay', text: before });
  // The form has the whole title too: the page list names the document by it.
  await session.waitForScript('the page list with the new title', `return ${byTestId('DocForm.Pages.Item.__overview__')}?.textContent.includes('Tide tables for the north quay');`, 10_000);
}, { timeoutMs: 240_000 });

/**
 * Records what the page sees from now on of presses, clicks and focus moves (ms from now, the event, its target,
 * whether the title is still the field it was), and where the focus is after 2.9 s.
 */
const TRACE_FOCUS = `const name = (el) => el instanceof Element ? (el.getAttribute('data-testid') || el.tagName + '.' + String(el.className).slice(0, 40)) : String(el);
  const title = document.querySelector('[data-testid="DocForm.Input.Name"]');
  const same = () => document.querySelector('[data-testid="DocForm.Input.Name"]') === title;
  const t0 = performance.now();
  window.__focusTrace = [];
  for (const type of ['pointerdown', 'mousedown', 'mouseup', 'click', 'focusin', 'focusout']) {
    addEventListener(type, (e) => window.__focusTrace.push([Math.round(performance.now() - t0), type, name(e.target), e.defaultPrevented, same()]), true);
  }
  setTimeout(() => window.__focusTrace.push([Math.round(performance.now() - t0), 'focus on', name(document.activeElement), same()]), 2900);`;

const CAMP = `Camp plan

<Board id="camp-board" label="Camp jobs" columns={[{ id: "todo", title: "To pack" }, { id: "buy", title: "To buy" }, { id: "car", title: "In the car" }, { id: "site", title: "On site" }, { id: "done", title: "Done" }, { id: "home", title: "Back home" }]} />

<Columns columns={2}>
<Columns.Item>
Left bank.
</Columns.Item>
</Columns>

<Tabs id="camp-tabs">
<Tabs.Item label="Tent">
Poles and pegs.
</Tabs.Item>
</Tabs>

\`\`\`js
const packing = ["tent", "poles", "pegs", "stove", "pot", "matches", "torch", "batteries", "rope", "tarp", "map", "water"];
\`\`\``;

test('the board\'s card dialog takes the keys over the board, the board scrolls sideways, the Columns "+" gives the new column the caret, a tab label grows as it is typed, and a code block\'s first line takes a click at its end', async (h) => {
  const { id: docId } = await h.devservice.call('POST', '/docs', { name: 'Camp plan', content: CAMP, login: h.testAccount.login });
  const session = await signedInReader(h);
  await openEditor(session, docId);
  await session.waitForScript('the three forms', `return !!${byTestId('BoardForm.Column.0.AddCard')} && !!${byTestId('ColumnsForm.AddItem')} && !!${byTestId('TabsForm.AddTab')};`, 60_000);
  const person = await Person.at(h, session);

  // "Add initial card" opens the dialog with the caret in "Card title": the keys go there, not to the shortcuts.
  await reachByWheel(person, '[data-testid="BoardForm.Column.0.AddCard"]');
  await person.click('[data-testid="BoardForm.Column.0.AddCard"]');
  await session.waitForScript('the caret in the card title', `return document.activeElement === ${byTestId('Board.Editor.Title')};`, 15_000);
  // The click in the board shows its overlay scroll bar for a while; the dialog over the board hides it.
  await assertDialogHidesBoard(h, session, person, '.component-form-board');
  await person.type('Buy batteries');
  await session.waitForScript('the card title as typed', `return ${byTestId('Board.Editor.Title')}.value === 'Buy batteries';`, 20_000);
  await person.click('[data-testid="Board.Editor.Save"]');
  await session.waitForScript('the initial card', `return !${byTestId('Board.Editor')} && ${byTestId('BoardForm.Column.0')}?.textContent.includes('Buy batteries');`, 15_000);
  await session.waitForScript('the dialog gone', `return !document.querySelector('[role="dialog"]') && getComputedStyle(document.body).pointerEvents !== 'none';`, 15_000);

  // Sideways over the board, as a touchpad swipes or a tilted wheel turns, and as Shift with the wheel: its columns
  // slide left and back, and the text around them stays where it is.
  const COLUMN = '[data-testid="BoardForm.Column.1"]';
  await reachByWheel(person, COLUMN);
  const rest = await atRest(person, COLUMN);
  const around = await person.probe(`${CONTENT} > p`);
  /** Where the column stands once the board has come to rest where `where` holds. @param {string} what @param {(x: number) => boolean} where */
  const slid = async (what, where) => {
    let last = await person.probe(COLUMN);
    return waitFor(what, async () => {
      await person.settled();
      const now = await person.probe(COLUMN);
      const still = now.x === last.x;
      last = now;
      return still && where(now.x) ? now : undefined;
    }, { timeoutMs: 10_000, intervalMs: 50 });
  };
  await person.tilt(3, COLUMN);
  const left = await slid('the columns slid left', (x) => x < rest.x - 100);
  await person.tilt(2, undefined, { shift: true });
  const further = await slid('the columns slid further', (x) => x < left.x - 50);
  assert.equal(further.y, rest.y, 'the board moved up or down while scrolled sideways');
  assert.deepEqual(await person.probe(`${CONTENT} > p`), around, 'the text moved while the board was scrolled sideways');
  await person.tilt(-20);
  await slid('the columns back', (x) => x === rest.x);

  // The Columns "+" adds a column and puts the caret in it.
  await reachByWheel(person, '[data-testid="ColumnsForm.AddItem"]');
  await person.click('[data-testid="ColumnsForm.AddItem"]');
  await session.waitForScript('the caret in the new column', `return !!document.activeElement?.closest('[data-testid="ColumnsForm.Item.1"]');`, 15_000);
  await person.type('Right bank.');
  await session.waitForScript('the new column as typed', `return ${byTestId('ColumnsForm.Item.1')}?.textContent.includes('Right bank.') && !${byTestId('ColumnsForm.Item.0')}.textContent.includes('Right');`, 20_000);

  // A tab label field widens with its text as it is typed, and never hides a letter.
  await reachByWheel(person, '[data-testid="TabsForm.Tab.Label.0"]');
  await person.click('[data-testid="TabsForm.Tab.Label.0"]');
  await person.press('End');
  const LABEL = `const el = ${byTestId('TabsForm.Tab.Label.0')}; return { value: el.value, width: el.getBoundingClientRect().width, clipped: el.scrollWidth > el.clientWidth };`;
  const widths = [];
  for (const word of [' and tarp', ' MWMW kit']) {
    await person.type(word);
    const seen = await session.waitForScript('the label as typed', `const l = (() => { ${LABEL} })(); return l.value.endsWith(${JSON.stringify(word)}) ? l : null;`, 20_000);
    assert.equal(seen.clipped, false, `the label field hides part of "${seen.value}"`);
    widths.push(seen.width);
  }
  assert.ok(widths[1] > widths[0], `the label field did not grow: ${widths}`);
  await painted(session);
  await h.saveScreenshot(session, 'tab label grown with its text');

  // A code block's first line runs under no control: a click at the end of its first row puts the caret there, and
  // what is typed goes into the code.
  const FIRST_CODE_LINE = '[data-testid="Editor"] .cm-line';
  await reachByWheel(person, FIRST_CODE_LINE);
  const rowEnd = await session.execute(`const line = document.querySelector('${FIRST_CODE_LINE}'); const range = document.createRange(); range.selectNodeContents(line);
    const rects = [...range.getClientRects()].filter((r) => r.width > 0); const row = rects.filter((r) => Math.abs(r.top - rects[0].top) < 2);
    const x = Math.max(...row.map((r) => r.right)) - 4, y = rects[0].top + rects[0].height / 2; return { x, y, hit: !!document.elementFromPoint(x, y)?.closest('.cm-line') };`);
  assert.ok(rowEnd.hit, 'the end of the code block\'s first row is covered');
  await person.clickAt(rowEnd.x, rowEnd.y);
  await session.waitForScript('the caret in the code', `return !!document.activeElement?.closest('.cm-editor');`, 10_000);
  await person.type('!');
  await session.waitForScript('the key in the code', `return document.querySelector('${FIRST_CODE_LINE}').textContent.includes('!');`, 10_000);
  await painted(session);
  await h.saveScreenshot(session, 'code block first line clear of its controls');
}, { timeoutMs: 300_000 });
