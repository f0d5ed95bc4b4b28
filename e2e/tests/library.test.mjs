// @ts-check
// The library and Explore in the real program against the stand-in: signed out the library holds this device's
// documents; signed in it lists the viewer's own, keeps the list layout across a reload and opens a document in
// the reader; Explore lists the community's public documents in that layout; a library of 25 pages by "Load more",
// waits for a preview still rendering, and deletes a document only when the service agrees.
import assert from 'node:assert/strict';
import { consoleMessages, failingMessages, LogCursor } from '../lib/page-console.mjs';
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
  const firstPage = await session.waitForScript(
    'the first page of 25 documents',
    `const state = ${sectionState(section)}; return state && state.cards.length === 20 && ${byTestId(`${section}.LoadMore`)} ? state : null;`,
    60_000,
  );
  const waiting = firstPage.cards.find((card) => card.id === rendering);
  assert.ok(waiting, `the newest document is not on the first page: ${JSON.stringify(firstPage.cards.map((card) => card.id))}`);
  // The card's picture is the rendered preview, loaded and drawn.
  const previewPicture = `(() => {
    const picture = ${byTestId(`${section}.Doc:${rendering}`)}?.querySelector('[data-testid="DocPreview.Picture"] img');
    return !!picture && picture.src.includes('/uploads/preview_${rendering}_') && picture.complete && picture.naturalWidth > 0;
  })()`;
  assert.equal(await session.execute(`return !!(${previewPicture});`), false, 'the preview showed before it was ready');
  await session.waitForScript('the rendered preview', `return !!(${previewPicture});`, 30_000);
  const listAnswers = (await h.devservice.requests({ path: '/graphql', since: sincePreview })).filter((r) => r.operationName === 'UserDocsList' && r.status === 200);
  // The first answer and two polls read PROCESSING; the third poll brought the picture.
  assert.ok(listAnswers.length >= 4, `the preview appeared after ${listAnswers.length} answers`);
  await painted(session);
  await h.saveScreenshot(session, 'library preview rendered');

  // "Load more" adds the last 5 and goes away.
  const sinceReady = await h.devservice.lastRequest();
  await session.click(await session.find(`[data-testid="${section}.LoadMore"]`));
  const allShown = await session.waitForScript('all 25 documents', `const state = ${sectionState(section)}; return state && state.cards.length === 25 && !${byTestId(`${section}.LoadMore`)} ? state : null;`, 30_000);
  assert.deepEqual(new Set(allShown.cards.map((card) => card.id)), new Set([...made, seed.docs.notes]));
  const toLastCard = () => session.execute(`[...${byTestId(section)}.querySelectorAll('[data-testid^="${section}.Doc:"]')].at(-1).scrollIntoView({ block: 'end' });`);
  await toLastCard();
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
  const afterDelete = await session.execute(`return ${sectionState(section)};`);
  assert.equal(afterDelete.cards.some((card) => card.id === deleted), false, 'the deleted card is still shown');
  assert.equal(afterDelete.cards.length, 24);
  await toLastCard();
  await painted(session);
  await h.saveScreenshot(session, 'library doc deleted');

  await h.devservice.call('POST', '/graphql/faults', { operationName: 'DeleteDoc', mode: 'error', message: 'Doc is locked', times: 1 });
  const kept = made[1];
  await deleteThroughMenu(kept);
  await session.waitForScript('the refusal', `return ${byTestId('ToastRoot.Title')}?.textContent === 'Doc is locked';`, 30_000);
  const afterRefusal = await session.execute(`return ${sectionState(section)};`);
  assert.ok(afterRefusal.cards.some((card) => card.id === kept), 'a refused deletion took the card away');
  assert.equal(afterRefusal.cards.length, 24);
  assert.equal(await session.execute(`return !${byTestId('Alert.Button.Confirm')};`), true, 'the question stayed open');
  await toLastCard();
  await painted(session);
  await h.saveScreenshot(session, 'library deletion refused');

  // The rendered preview stopped the polling: until the deletion only "Load more" asked for the list again.
  const laterLists = (await h.devservice.requests({ path: '/graphql', since: sinceReady })).filter((r) => r.operationName === 'UserDocsList' && r.seq <= beforeDelete);
  assert.equal(laterLists.length, 1, `the list was asked for ${laterLists.length} times after its preview was ready`);
}, { timeoutMs: 300_000 });
