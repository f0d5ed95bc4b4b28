// @ts-check
// The library and Explore in the real program against the stand-in: signed out the library holds this device's
// documents; signed in it lists the viewer's own, keeps the list layout across a reload and opens a document in
// the reader; Explore lists the community's public documents in that layout; a library of 25 pages by "Load more",
// waits for a preview still rendering, and deletes a document only when the service agrees.
import assert from 'node:assert/strict';
import { consoleMessages, failingMessages, LogCursor } from '../lib/page-console.mjs';
import { painted } from '../lib/page.mjs';
import { Person } from '../lib/person.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';

const START = 'app://localhost/';

/** @param {string} id */
const byTestId = (id) => `document.querySelector('[data-testid="${id}"]')`;

/** @param {import('../lib/webdriver.mjs').WebDriverSession} session */
const pageIsLive = (session) =>
  session.waitForScript(
    'the page is live',
    'return document.readyState === "complete" && !document.querySelector(".desktop-startup") && location.href',
    30_000,
  );

/** The cards a library section shows, by id and name, once it has loaded (or its empty state). */
const sectionState = (section) => `(() => {
  const root = ${byTestId(section)};
  if (!root || root.textContent.includes('Loading documents...')) return null;
  const cards = [...root.querySelectorAll('[data-testid^="${section}.Doc:"]')].map((card) => ({
    id: card.getAttribute('data-testid').slice('${section}.Doc:'.length),
    name: card.querySelector('[data-testid="DocPreview"]')?.textContent,
    picture: !!card.querySelector('[data-testid="DocPreview.Picture"]'),
  }));
  return { cards, empty: !!${byTestId(`${section}.Empty`)}, text: root.textContent };
})()`;

/**
 * Goes through a section's whole list, its scrolling area from top to end half a view at a time, and answers the
 * ids of every card drawn on the way: a long list draws only the cards near the view.
 */
const CARDS_THROUGH = `
  const [section, done] = arguments;
  const root = document.querySelector('[data-testid="' + section + '"]');
  let box = root.parentElement;
  while (box && !/auto|scroll/.test(getComputedStyle(box).overflowY)) box = box.parentElement;
  const ids = [];
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  (async () => {
    box.scrollTop = 0;
    for (;;) {
      await frame();
      for (const card of root.querySelectorAll('[data-testid^="' + section + '.Doc:"]')) {
        const id = card.getAttribute('data-testid').slice(section.length + 5);
        if (!ids.includes(id)) ids.push(id);
      }
      if (box.scrollTop + box.clientHeight >= box.scrollHeight - 1) break;
      box.scrollTop += box.clientHeight / 2;
    }
    done(ids);
  })();`;

/**
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} section
 * @returns {Promise<string[]>}
 */
const cardsThrough = (session, section) => session.executeAsync(CARDS_THROUGH, section);

/**
 * Console errors the page wrote to the program's diagnostics.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 */
const consoleErrors = (session) => failingMessages(consoleMessages(new LogCursor(session.driver.logPath).next()));

test('signed out, the library shows this device’s documents without a console error', async (h) => {
  const session = await h.launch({ env: { VELKORA_DEBUG: '1' } });
  await pageIsLive(session);
  const shown = await session.waitForScript('the library of this device', `return ${sectionState('LibraryScreen.Section.Recent')};`, 45_000);
  assert.deepEqual(shown.cards, []);
  assert.equal(shown.empty, true, shown.text);
  assert.match(shown.text, /Your ideas start here/);
  assert.equal(await session.execute(`return ${byTestId('LibraryScreen.View.shared')} === null`), true, 'a signed-out library offers "Shared"');
  assert.equal(await session.title(), 'Library - Velkora');
  assert.deepEqual(consoleErrors(session), []);
}, { timeoutMs: 120_000 });

test('signed in, the library lists the viewer’s documents, keeps the list layout and opens one in the reader; Explore lists public documents in that layout; 25 documents page by "Load more", a rendering preview appears, a deletion happens only when the service agrees', async (h) => {
  const seed = await h.devservice.call('GET', '/seed');
  const session = await signedInReader(h);
  await session.navigate(`${START}library/index.html`);

  const section = 'LibraryScreen.Section.Recent';
  const listed = await session.waitForScript(
    "the viewer's documents",
    `const state = ${sectionState(section)}; return state && state.cards.length > 0 && /Edited/.test(state.cards[0].name) ? state : null;`,
    60_000,
  );
  assert.deepEqual(listed.cards.map((card) => card.id), [seed.docs.notes]);
  assert.match(listed.cards[0].name, /Reading notes/);
  assert.match(listed.cards[0].name, /Edited/);
  await painted(session);
  await h.saveScreenshot(session, 'library grid 1280x860');

  // The list layout drops the pictures and is still chosen after a reload.
  await session.click(await session.find('[data-testid="LibraryScreen.Layout.list"]'));
  await session.waitForScript('the list layout', `const state = ${sectionState(section)}; return state && state.cards.length > 0 && !state.cards[0].picture;`, 15_000);
  assert.equal(await session.execute('return localStorage.getItem("docLayout")'), '"list"');
  await session.navigate(`${START}library/index.html`);
  await pageIsLive(session);
  await session.waitForScript('the list layout after the reload', `const state = ${sectionState(section)}; return state && state.cards.length > 0 && !state.cards[0].picture;`, 60_000);
  await painted(session);
  await h.saveScreenshot(session, 'library list 1280x860');

  // The card's menu opens the document in the reader.
  await session.click(await session.find(`[data-testid="DocCard.Menu:${seed.docs.notes}"]`));
  const open = await session.waitForScript('the card menu', `return [...document.querySelectorAll('[role="menuitem"], a, button')].find((item) => item.textContent.trim() === 'Open doc') ? true : null;`, 15_000);
  assert.equal(open, true);
  await session.execute(`[...document.querySelectorAll('[role="menuitem"], a, button')].find((item) => item.textContent.trim() === 'Open doc').click();`);
  const title = await session.waitForScript('the reader', `return ${byTestId('DocDetailScreen.Title')}?.textContent || null;`, 60_000);
  assert.equal(title, 'Reading notes');

  // Explore lists the community's public documents, in the layout chosen on the library.
  await session.navigate(`${START}explore/index.html`);
  await pageIsLive(session);
  const explore = await session.waitForScript(
    'the public documents',
    `const cards = [...document.querySelectorAll('[data-testid^="ExploreScreen.DocCard:"]')];
     return cards.length > 0 ? { ids: cards.map((card) => card.getAttribute('data-testid').slice('ExploreScreen.DocCard:'.length)), pictures: cards.filter((card) => card.querySelector('[data-testid="DocPreview.Picture"]')).length, heading: document.body.textContent.includes('Community docs') } : null;`,
    60_000,
  );
  assert.ok(explore.ids.includes(seed.docs.lisbon), JSON.stringify(explore));
  assert.ok(explore.ids.includes(seed.docs.pasta), JSON.stringify(explore));
  assert.ok(!explore.ids.includes(seed.docs.notes), JSON.stringify(explore));
  assert.equal(explore.pictures, 0, 'Explore did not start in the list layout');
  assert.equal(explore.heading, true);
  await session.click(await session.find('[data-testid="ExploreScreen.Layout.grid"]'));
  await painted(session);
  await h.saveScreenshot(session, 'explore grid 1280x860');

  // 24 more documents make 25: the newest one's preview is still rendering for the first answer and two polls.
  const made = [];
  for (let index = 1; index <= 24; index += 1) {
    made.push((await h.devservice.call('POST', '/docs', { login: h.testAccount.login, name: `Paged doc ${String(index).padStart(2, '0')}` })).id);
  }
  const rendering = made.at(-1);
  await h.devservice.call('POST', `/docs/${rendering}/preview`, { processingAnswers: 3 });
  const sincePreview = await h.devservice.lastRequest();
  await session.navigate(`${START}library/index.html`);
  await pageIsLive(session);
  await session.waitForScript(
    'the first page of 25 documents',
    `const state = ${sectionState(section)}; return state && state.cards.some((card) => card.id === '${rendering}') && ${byTestId(`${section}.LoadMore`)} ? state : null;`,
    60_000,
  );
  // The card's picture is the rendered preview, loaded and drawn.
  const previewPicture = `(() => {
    const picture = ${byTestId(`${section}.Doc:${rendering}`)}?.querySelector('[data-testid="DocPreview.Picture"] img');
    return !!picture && picture.src.includes('/uploads/preview_${rendering}_') && picture.complete && picture.naturalWidth > 0;
  })()`;
  assert.equal(await session.execute(`return !!(${previewPicture});`), false, 'the preview showed before it was ready');
  // The cached list may show before the service's answer replaces it.
  const firstPage = await waitFor('20 cards through the first page', async () => {
    const ids = await cardsThrough(session, section);
    return ids.length === 20 ? ids : undefined;
  }, { timeoutMs: 60_000, intervalMs: 200 });
  assert.ok(firstPage.includes(rendering), `the newest document is not on the first page: ${JSON.stringify(firstPage)}`);
  await session.execute(`${byTestId(section)}.querySelector('[data-testid^="${section}.Doc:"]').closest('[data-testid="AppLayout.ScrollContainer"]').scrollTop = 0;`);
  await painted(session);
  await session.waitForScript('the rendered preview', `return !!(${previewPicture});`, 30_000);
  const listAnswers = (await h.devservice.requests({ path: '/graphql', since: sincePreview })).filter((r) => r.operationName === 'UserDocsList' && r.status === 200);
  // The first answer and two polls read PROCESSING; the third poll brought the picture.
  assert.ok(listAnswers.length >= 4, `the preview appeared after ${listAnswers.length} answers`);
  await painted(session);
  await h.saveScreenshot(session, 'library preview rendered');

  // "Load more" adds the last 5 and goes away.
  const sinceReady = await h.devservice.lastRequest();
  await session.click(await session.find(`[data-testid="${section}.LoadMore"]`));
  await session.waitForScript('the last page', `return !${byTestId(`${section}.LoadMore`)};`, 30_000);
  const allShown = await waitFor('all 25 documents', async () => {
    const ids = await cardsThrough(session, section);
    return ids.length === 25 ? ids : undefined;
  }, { timeoutMs: 30_000, intervalMs: 200 });
  assert.deepEqual(new Set(allShown), new Set([...made, seed.docs.notes]));
  // Each pass through the list ends at its last card, which the pictures show.
  await painted(session);
  await h.saveScreenshot(session, 'library all 25 documents');

  // Deleting asks first; "Doc deleted" comes with the card gone, and a refused deletion keeps its card.
  /** @param {string} id */
  const deleteThroughMenu = async (id) => {
    // The list re-renders as its refetches land; the button is brought to the middle of the view, then pressed.
    const menu = `[data-testid="DocCard.Menu:${id}"]`;
    await session.waitForScript(`the menu of ${id}`, `const el = document.querySelector('${menu}'); if (!el) return null; el.scrollIntoView({ block: 'center' }); const r = el.getBoundingClientRect(); return r.width > 0 && r.top >= 0 && r.bottom <= innerHeight || null;`, 15_000);
    await session.click(await session.find(menu));
    await session.waitForScript('"Delete doc"', `return [...document.querySelectorAll('[role="menuitem"], a, button')].some((item) => item.textContent.trim() === 'Delete doc') || null;`, 15_000);
    await session.execute(`[...document.querySelectorAll('[role="menuitem"], a, button')].find((item) => item.textContent.trim() === 'Delete doc').click();`);
    await session.waitForScript('the question', `return document.body.textContent.includes('Are you sure you want to delete this doc? This action cannot be undone.') && !!${byTestId('Alert.Button.Confirm')};`, 15_000);
    await session.click(await session.find('[data-testid="Alert.Button.Confirm"]'));
  };
  const toastTitle = `return ${byTestId('ToastRoot.Title')}?.textContent || null;`;
  const deleted = made[0];
  const beforeDelete = await h.devservice.lastRequest();
  await deleteThroughMenu(deleted);
  assert.equal(await session.waitForScript('"Doc deleted"', toastTitle, 30_000), 'Doc deleted');
  // The deletion fetches the list again; all its loaded pages stay.
  await h.devservice.answered('UserDocsList', beforeDelete);
  await painted(session);
  // Read once the list has stopped changing: the refetch's answer may still be drawing when it is first read.
  let lastRead = '';
  const afterDelete = await waitFor('the list after the deletion, twice the same', async () => {
    const ids = await cardsThrough(session, section);
    const read = JSON.stringify(ids);
    const same = read === lastRead;
    lastRead = read;
    return same && !ids.includes(deleted) ? ids : undefined;
  }, { timeoutMs: 30_000, intervalMs: 300 });
  assert.equal(afterDelete.includes(deleted), false, 'the deleted card is still shown');
  assert.equal(afterDelete.length, 24);
  await painted(session);
  await h.saveScreenshot(session, 'library doc deleted');

  await h.devservice.call('POST', '/graphql/faults', { operationName: 'DeleteDoc', mode: 'error', message: 'Doc is locked', times: 1 });
  const kept = made[1];
  await deleteThroughMenu(kept);
  await session.waitForScript('the refusal', `return ${byTestId('ToastRoot.Title')}?.textContent === 'Doc is locked';`, 30_000);
  const afterRefusal = await cardsThrough(session, section);
  assert.ok(afterRefusal.includes(kept), 'a refused deletion took the card away');
  assert.equal(afterRefusal.length, 24);
  assert.equal(await session.execute(`return !${byTestId('Alert.Button.Confirm')};`), true, 'the question stayed open');
  await painted(session);
  await h.saveScreenshot(session, 'library deletion refused');

  // The rendered preview stopped the polling: until the deletion only "Load more" asked for the list again.
  const laterLists = (await h.devservice.requests({ path: '/graphql', since: sinceReady })).filter((r) => r.operationName === 'UserDocsList' && r.seq <= beforeDelete);
  assert.equal(laterLists.length, 1, `the list was asked for ${laterLists.length} times after its preview was ready`);

  // A long library wheeled through with the real pointer: wherever the list passes under the pointer its cards are
  // drawn, down to the last one, and the cards far above are no longer in the page.
  const longer = [];
  for (let index = 25; index <= 150; index += 1) longer.push((await h.devservice.call('POST', '/docs', { login: h.testAccount.login, name: `Paged doc ${index}` })).id);
  await session.navigate(`${START}library/index.html`);
  await pageIsLive(session);
  await session.waitForScript(
    'every page of the long library',
    `const more = ${byTestId(`${section}.LoadMore`)};
     const state = ${sectionState(section)};
     if (!state || state.cards.length === 0) return null;
     if (!more) return true;
     more.click();
     return null;`,
    120_000,
  );
  const scroller = `${byTestId(section)}.closest('[data-testid="AppLayout.ScrollContainer"]')`;
  await session.execute(`${scroller}.scrollTop = 0;`);
  await painted(session);
  const person = await Person.at(h, session);
  const first = `[data-testid="${section}.Doc:${longer.at(-1)}"]`;
  const { x, y, width, height } = await person.probe(first);
  const pointer = { x: x + width / 2, y: y + height / 2 };
  await person.moveTo(first);
  // Where the list is under the pointer (a row gap is at most 12 px), a card is hit; answers where the list stands.
  const underPointer = `
    const px = ${pointer.x}, py = ${pointer.y};
    const box = ${scroller};
    const drawn = [...${byTestId(section)}.querySelectorAll('[data-testid^="${section}.Doc:"]')].map((card) => card.getBoundingClientRect());
    const cardAt = (dy) => document.elementFromPoint(px, py + dy)?.closest('[data-testid^="${section}.Doc:"]');
    const top = Math.min(...drawn.map((r) => r.top)), bottom = Math.max(...drawn.map((r) => r.bottom));
    return { top: box.scrollTop, view: box.clientHeight, end: box.scrollTop + box.clientHeight >= box.scrollHeight - 1,
             overList: top <= py - 14 && bottom >= py + 14,
             inView: drawn.some((r) => r.bottom > 0 && r.top < innerHeight),
             hit: !!(cardAt(0) || cardAt(-14) || cardAt(14)),
             firstDrawn: !!document.querySelector('${first}') };`;
  let at = await session.execute(underPointer);
  assert.equal(at.hit, true, 'no card under the pointer at the top of the list');
  let farDown = false;
  for (let turns = 0; !at.end; turns += 1) {
    assert.ok(turns < 400, `the wheel did not reach the end of the list (at ${at.top} px)`);
    const before = at.top;
    // Each scroll costs the page far more than the notches in it: a turn of several notches, short of the view's
    // height, still stops with every stretch of the list in view once.
    await person.wheel(6);
    at = await session.waitForScript('the list moved by the wheel', `const box = ${scroller}; return box.scrollTop !== ${before} || box.scrollTop + box.clientHeight >= box.scrollHeight - 1;`, 15_000);
    await person.settled();
    at = await session.execute(underPointer);
    assert.ok(at.top - before < at.view, `a turn of the wheel moved the list by ${at.top - before} px, past its ${at.view} px view`);
    assert.equal(at.inView, true, `no card drawn in view at ${at.top} px`);
    if (at.overList) assert.equal(at.hit, true, `nothing drawn under the pointer at ${at.top} px`);
    farDown ||= !at.firstDrawn;
  }
  assert.equal(farDown, true, 'the first card stayed in the page all the way down');
  const last = await person.probe(`[data-testid="${section}.Doc:${seed.docs.notes}"]`);
  assert.equal(last.inView && last.hit, true, `the last card is not on screen at the end: ${JSON.stringify(last)}`);
  await h.saveScreenshot(session, 'library long list wheeled to its end');
}, { timeoutMs: 420_000 });
