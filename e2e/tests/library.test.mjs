// @ts-check
// The library and Explore in the real program against the stand-in: signed out the library holds this device's
// documents; signed in it lists the viewer's own, keeps the list layout across a reload and opens a document in
// the reader; Explore lists the community's public documents.
import assert from 'node:assert/strict';
import { consoleMessages, failingMessages, LogCursor } from '../lib/page-console.mjs';
import { test } from '../lib/runner.mjs';
import { signInThroughBrowser } from '../lib/sign-in.mjs';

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

/** @param {import('../lib/webdriver.mjs').WebDriverSession} session */
const painted = (session) => session.executeAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(true)));');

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

test('signed in, the library lists the viewer’s documents, keeps the list layout and opens one in the reader; Explore lists public documents', async (h) => {
  const seed = await h.devservice.call('GET', '/seed');
  const session = await h.launch();
  await pageIsLive(session);
  await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});
  await signInThroughBrowser(h, session);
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
}, { timeoutMs: 240_000 });
