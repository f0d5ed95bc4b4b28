// @ts-check
// The doc editor in the real program against the stand-in, signed in: a new document is created by its first
// character and keeps saving itself, a reload right after an edit asks before leaving and saves the edit, leaving
// right after an edit still saves it, pages are added and indented, a
// page rewritten elsewhere while the author writes on it shows the author's text until the author leaves the editor, a
// viewer who may not edit is sent to the reader, and a failed save says so and is tried again by the next change.
// A page dragged in the outline takes its new place and keeps it in the next start; a cover picture is cropped to
// 3:1 before upload.
import assert from 'node:assert/strict';
import { press, testId, typeInto as typeIntoField } from '../lib/controls.mjs';
import { openEditor } from '../lib/editor.mjs';
import { byTestId, painted, pageIsLive } from '../lib/page.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';

const START = 'app://localhost/';
const OVERVIEW = '__overview__';

/** The editable element of a field, whichever element carries its test id. */
const fieldOf = (id) => `[...document.querySelectorAll('[data-testid="${id}"]')].find((el) => el.matches('input, textarea'))`;

/** Types into the text field with a test id. @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} id @param {string} text */
const typeInto = (session, id, text) => typeIntoField(session, `input${testId(id)}, textarea${testId(id)}`, text);

/** The rich editor's text area, where the document's content is written. */
const CONTENT = '[data-testid="Editor"] .markdown-editor-content-area';
/** The content as the rich editor shows it, once it is there. */
const contentText = `const area = document.querySelector('${CONTENT}'); return area && area.textContent;`;

/**
 * Types at the end of the document's content in the rich editor, key by key.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} text
 */
async function typeIntoContent(session, text) {
  await session.waitForScript('the rich editor', `return !!document.querySelector('${CONTENT}');`, 60_000);
  const area = await session.find(CONTENT);
  await session.click(area);
  await session.command('POST', `/element/${area}/value`, { text: `\uE010${text}` });
}

/**
 * GraphQL operations of one name the stand-in answered since a request number.
 * @param {import('../lib/harness.mjs').Harness} h @param {string} name @param {number} since
 */
const operations = async (h, name, since) => (await h.devservice.requests({ path: '/graphql', since })).filter((r) => r.operationName === name);

/** @param {import('../lib/harness.mjs').Harness} h */
const lastSeq = async (h) => Math.max(0, ...(await h.devservice.requests({ path: '/graphql' })).map((r) => r.seq));

/** @param {import('../lib/webdriver.mjs').WebDriverSession} session */
const address = (session) => session.execute('return { path: location.pathname, docId: new URLSearchParams(location.search).get("docId") };');

const LEAVING = 'e2e-leaving';

/**
 * Watches, until the next page load, how the page is left: "asked" when it asks the web view's before-unload question
 * (it cancels the event), "left" when the event came and it did not; the answer outlives the load in session storage.
 * Under WebDriver, WebKit never shows that question: it answers "leave" itself, as WebDriver's user prompts require,
 * so the shell's native confirmation is proven by its GUI tests and here what the page asks and what leaving keeps.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 */
const watchLeaving = (session) =>
  session.execute(`sessionStorage.removeItem('${LEAVING}');
    addEventListener('beforeunload', () => sessionStorage.getItem('${LEAVING}') || sessionStorage.setItem('${LEAVING}', 'left'), { capture: true });
    const prevent = Event.prototype.preventDefault;
    BeforeUnloadEvent.prototype.preventDefault = function () { sessionStorage.setItem('${LEAVING}', 'asked'); return prevent.call(this); };`);

/** How the last watched page was left. @param {import('../lib/webdriver.mjs').WebDriverSession} session */
const howLeft = (session) => session.execute(`return sessionStorage.getItem('${LEAVING}');`);

/** @param {import('../lib/harness.mjs').Harness} h @param {string} [home] a home an earlier start used */
const signedInEditor = (h, home) => signedInReader(h, { home });


test('a new document is created by its first character, moves to its update address and keeps saving; a reload right after an edit asks first and keeps the edit', async (h) => {
  const session = await signedInEditor(h);
  await openEditor(session);
  const since = await lastSeq(h);
  await typeIntoContent(session, 'T');
  const typedAt = Date.now();
  const [created] = await waitFor('the CreateDoc of the first character', async () => {
    const found = await operations(h, 'CreateDoc', since);
    return found.length > 0 ? found : undefined;
  }, { timeoutMs: 30_000, intervalMs: 200 });
  const pause = created.time - typedAt;
  assert.ok(pause >= 2500 && pause < 12_000, `CreateDoc came ${pause} ms after the character`);
  assert.equal(created.status, 200);
  const moved = await session.waitForScript('the update address', `return location.pathname === '/doc/desktop-route/update/' && new URLSearchParams(location.search).get('docId');`, 30_000);
  assert.match(moved, /^doc_/);

  // Further edits update the same document; still exactly one creation.
  await typeInto(session, 'DocForm.Input.Name', 'Harbour notes');
  await typeIntoContent(session, 'ide tables for the harbour.');
  await waitFor('an UpdateDoc', async () => ((await operations(h, 'UpdateDoc', since)).length > 0 ? true : undefined), { timeoutMs: 30_000 });
  await session.waitForScript('the saved mark', `return !!${byTestId('NavBar.SaveStatus.SavedIcon')};`, 30_000);
  assert.equal((await operations(h, 'CreateDoc', since)).length, 1);
  await painted(session);
  await h.saveScreenshot(session, 'doc editor saved 1280x860');

  // With everything saved, the update route opens at once with what was typed: the page does not ask.
  await watchLeaving(session);
  await openEditor(session, moved);
  const reloaded = await session.waitForScript('the reloaded editor', `const content = (() => { ${contentText} })(); const n = ${fieldOf('DocForm.Input.Name')}; return content && n ? { content, name: n.value } : null;`, 60_000);
  assert.deepEqual(reloaded, { content: 'Tide tables for the harbour.', name: 'Harbour notes' });
  assert.equal(await howLeft(session), 'left', 'a saved document asked before the reload');

  // Reloaded well within the pause after an edit: the page asks first and, left, the reloaded editor has the edit and
  // saves it.
  await watchLeaving(session);
  const editedSince = await lastSeq(h);
  await typeIntoContent(session, ' Low water at noon.');
  await session.command('POST', '/refresh', {});
  await pageIsLive(session);
  assert.equal(await howLeft(session), 'asked', 'the edited page did not ask before the reload');
  const kept = await session.waitForScript('the edit after the reload', `const content = (() => { ${contentText} })(); return content && content.includes('noon') && content;`, 60_000);
  assert.equal(kept, 'Tide tables for the harbour. Low water at noon.');
  await h.devservice.answered('UpdateDoc', editedSince);
  await session.waitForScript('the saved mark after the reload', `return !!${byTestId('NavBar.SaveStatus.SavedIcon')};`, 30_000);
  await painted(session);
  await h.saveScreenshot(session, 'doc editor edit kept after a reload 1280x860');
}, { timeoutMs: 240_000 });

test('leaving right after an edit saves it first; pages added and indented come back after a reload; a page rewritten elsewhere reaches the editor when the author leaves it', async (h) => {
  const session = await signedInEditor(h);
  await openEditor(session);
  await typeInto(session, 'DocForm.Input.Name', 'Trip plan');
  const docId = await session.waitForScript('the first save', `return location.pathname === '/doc/desktop-route/update/' && new URLSearchParams(location.search).get('docId');`, 60_000);

  // A document without pages opens its side panel on the assistant.
  await press(session, 'DocForm.RightRail.Pages');
  await press(session, 'DocForm.Pages.Add');
  await typeInto(session, 'DocForm.Input.Name', 'Day one');
  await press(session, 'DocForm.Pages.Add');
  await typeInto(session, 'DocForm.Input.Name', 'Morning');
  // The second page goes under the first.
  const second = await session.execute(`return [...document.querySelectorAll('[data-testid^="DocForm.Pages.Actions."]')].map((el) => el.getAttribute('data-testid')).at(-1);`);
  await press(session, second);
  await press(session, second.replace('Actions', 'MoveRight'));
  await session.waitForScript('the indented page', `return [...document.querySelectorAll('[data-testid^="DocForm.Pages.Item."]')].map((el) => el.textContent).join('|') === 'Trip plan|Day one|Morning';`, 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'doc editor pages 1280x860');

  // Typed, then straight to the library through the sidebar, well within the pause.
  await press(session, `DocForm.Pages.Item.${OVERVIEW}`);
  const since = await lastSeq(h);
  await typeIntoContent(session, 'Leave at eight.');
  await session.execute(`[...document.querySelectorAll('a')].find((a) => a.getAttribute('href')?.startsWith('/library'))?.click();`);
  await session.waitForScript('the library', `return location.pathname.startsWith('/library');`, 30_000);
  const saves = await operations(h, 'UpdateDoc', since);
  assert.ok(saves.length >= 1 && saves.every((r) => r.status === 200), JSON.stringify(saves.map((r) => r.status)));

  await openEditor(session, docId);
  const outline = await session.waitForScript('the saved pages', `const rows = [...document.querySelectorAll('[data-testid^="DocForm.Pages.Item."]')]; return rows.length === 3 ? rows.map((el) => ({ id: el.getAttribute('data-testid'), name: el.textContent, indent: getComputedStyle(el.parentElement).paddingLeft })) : null;`, 60_000);
  assert.deepEqual(outline.map((row) => row.name), ['Trip plan', 'Day one', 'Morning']);
  assert.deepEqual(outline.map((row) => row.indent), ['0px', '0px', '18px']);
  const text = await session.waitForScript('the overview text', contentText, 30_000);
  assert.equal(text, 'Leave at eight.');

  // The author writes on a page and keeps the caret there while the page is rewritten elsewhere: the editor keeps
  // the author's text until the author leaves it, and then shows the new one.
  const dayOne = outline[1].id.slice('DocForm.Pages.Item.'.length);
  await press(session, `DocForm.Pages.Item.${dayOne}`);
  const typedSince = await lastSeq(h);
  await typeIntoContent(session, 'Pack the car.');
  await h.devservice.answered('UpdateDoc', typedSince);
  await session.waitForScript('the saved mark', `return !!${byTestId('NavBar.SaveStatus.SavedIcon')};`, 30_000);
  const outside = { name: 'Day one, early', content: 'Leave the car at home.' };
  const dayOneRow = `${byTestId(`DocForm.Pages.Item.${dayOne}`)}?.textContent`;
  const editorFocused = `document.querySelector('[data-testid="Editor"]').contains(document.activeElement)`;
  // The page before the reload may still be counted as listening for a moment; the edit is sent until it arrives.
  const arrived = await waitFor(
    'the outside edit in the outline',
    async () => {
      await h.devservice.call('POST', `/pages/${dayOne}`, outside);
      return session
        .waitForScript('the new page name', `return ${dayOneRow} === ${JSON.stringify(outside.name)} && { text: (() => { ${contentText} })(), focused: ${editorFocused} };`, 5_000)
        .catch(() => undefined);
    },
    { timeoutMs: 45_000, intervalMs: 500 },
  );
  assert.deepEqual(arrived, { text: 'Pack the car.', focused: true });
  await painted(session);
  await h.saveScreenshot(session, 'doc editor outside edit while typing 1280x860');
  await session.click(await session.find('input[data-testid="DocForm.Input.Name"], textarea[data-testid="DocForm.Input.Name"]'));
  const afterBlur = await session.waitForScript('the outside text at blur', `const text = (() => { ${contentText} })(); return text === ${JSON.stringify(outside.content)} && text;`, 15_000);
  assert.equal(afterBlur, outside.content);
  await painted(session);
  await h.saveScreenshot(session, 'doc editor outside edit after blur 1280x860');
}, { timeoutMs: 300_000 });

test('a viewer without edit rights is sent to the reader', async (h) => {
  const seed = await h.devservice.call('GET', '/seed');
  const session = await signedInEditor(h);
  await session.navigate(`${START}doc/desktop-route/update/index.html?docId=${seed.docs.lisbon}`);
  const title = await session.waitForScript('the reader', `return ${byTestId('DocDetailScreen.Title')}?.textContent || null;`, 60_000);
  assert.equal(title, 'Lisbon in Three Days');
  const where = await address(session);
  assert.ok(!where.path.includes('/update'), JSON.stringify(where));
  assert.equal(await session.execute(`return ${byTestId('DocForm')} === null`), true);
}, { timeoutMs: 180_000 });

test('a failed save says "Save failed" and the next change tries again', async (h) => {
  const session = await signedInEditor(h);
  await openEditor(session);
  await typeInto(session, 'DocForm.Input.Name', 'Fragile');
  await session.waitForScript('the first save', `return location.pathname === '/doc/desktop-route/update/';`, 60_000);
  await session.waitForScript('the saved mark', `return !!${byTestId('NavBar.SaveStatus.SavedIcon')};`, 30_000);
  await h.devservice.call('POST', '/graphql/faults', { operationName: 'UpdateDoc', mode: 'error', message: 'Disk full' });
  await typeIntoContent(session, 'First try.');
  await session.waitForScript('the failure', `return ${byTestId('NavBar.SaveStatus')}?.textContent === 'Save failed';`, 30_000);
  await painted(session);
  await h.saveScreenshot(session, 'doc editor save failed 1280x860');
  const since = await lastSeq(h);
  await typeIntoContent(session, ' Second try.');
  await session.waitForScript('the retried save', `return !!${byTestId('NavBar.SaveStatus.SavedIcon')};`, 30_000);
  const retried = await operations(h, 'UpdateDoc', since);
  assert.ok(retried.some((r) => r.status === 200), JSON.stringify(retried.map((r) => r.status)));
}, { timeoutMs: 180_000 });

test('the author shares a new document with a user and an e-mail address', async (h) => {
  const seed = await h.devservice.call('GET', '/seed');
  const session = await signedInEditor(h);
  await openEditor(session);
  await typeInto(session, 'DocForm.Input.Name', 'Shared plan');
  const docId = await session.waitForScript('the first save', `return location.pathname === '/doc/desktop-route/update/' && new URLSearchParams(location.search).get('docId');`, 60_000);

  await session.waitForScript('the saved mark', `return !!${byTestId('NavBar.SaveStatus.SavedIcon')};`, 30_000);
  // A person found by name.
  await press(session, 'NavBar.Publish');
  await press(session, 'PublishMenu.OpenPeopleDialog');
  await typeInto(session, 'PublishMenu.Search', 'wren');
  // The list answers the search once it holds only the people it matches.
  await session.waitForScript('the search answer', `const rows = [...document.querySelectorAll('[data-testid^="SharePeoplePicker.User:"][data-testid$=".Add"]')]; return rows.length === 1 && rows[0].getAttribute('data-testid') === 'SharePeoplePicker.User:${seed.writer}.Add';`, 30_000);
  await press(session, `SharePeoplePicker.User:${seed.writer}.Add`);
  try {
    await session.waitForScript('the user share in the menu', `return !!${byTestId(`PublishMenu.Share:client:user:${seed.writer}`)};`, 30_000);
  } catch (error) {
    await h.saveScreenshot(session, 'doc editor share user missing');
    throw error;
  }
  // An address typed in.
  await press(session, 'PublishMenu.OpenPeopleDialog');
  await typeInto(session, 'PublishMenu.Search', 'Guest@Example.com');
  await press(session, 'SharePeoplePicker.Direct:manual:email:guest@example.com.Add');
  await session.waitForScript('the invitation in the menu', `return !!${byTestId('PublishMenu.Share:client:manual:email:guest@example.com')};`, 30_000);
  const since = await lastSeq(h);
  await painted(session);
  await h.saveScreenshot(session, 'doc editor share menu 1280x860');

  // Saved with the next pause; after a reload the menu lists both with the service's ids.
  await waitFor('the save of the invitation', async () => ((await operations(h, 'UpdateDoc', since)).some((r) => r.closed) ? true : undefined), { timeoutMs: 30_000 });
  await session.waitForScript('the saved mark', `return !!${byTestId('NavBar.SaveStatus.SavedIcon')};`, 30_000);
  await openEditor(session, docId);
  await press(session, 'NavBar.Publish');
  const rows = await session.waitForScript('the saved shares', `const menu = ${byTestId('PublishMenu')}; const rows = [...document.querySelectorAll('[data-testid^="PublishMenu.Share:"]')]; return menu && rows.length > 0 ? rows.map((row) => ({ id: row.getAttribute('data-testid').slice('PublishMenu.Share:'.length), text: row.textContent })) : null;`, 60_000);
  assert.equal(rows.length, 2, JSON.stringify(rows));
  assert.ok(rows.every((row) => !row.id.startsWith('client:')), JSON.stringify(rows));
  assert.match(rows[0].text, /wren/);
  assert.match(rows[1].text, /guest@example\.com.*Invitation pending/);
}, { timeoutMs: 240_000 });

/** The names of the outline's rows, in order, joined by "|". */
const outlineNames = `[...document.querySelectorAll('[data-testid^="DocForm.Pages.Item."]')].map((el) => el.textContent).join('|')`;

/**
 * The centre of an element on the screen, after scrolling it into view.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} css
 */
const centreOf = (session, css) =>
  session.execute(`const el = document.querySelector('${css}'); el.scrollIntoView({ block: 'center' }); const r = el.getBoundingClientRect(); return { x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2) };`);

/**
 * Presses the mouse at a point and moves it in small steps to another, holding the button.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {{x: number, y: number}} from @param {{x: number, y: number}} to
 */
async function pressAndMove(session, from, to) {
  const steps = 8;
  const moves = Array.from({ length: steps }, (_, i) => ({ type: 'pointerMove', origin: 'viewport', duration: 40, x: Math.round(from.x + ((to.x - from.x) * (i + 1)) / steps), y: Math.round(from.y + ((to.y - from.y) * (i + 1)) / steps) }));
  await session.mouse([{ type: 'pointerMove', origin: 'viewport', duration: 0, ...from }, { type: 'pointerDown', button: 0 }, ...moves], { hold: true });
}

/** @param {import('../lib/webdriver.mjs').WebDriverSession} session */
async function release(session) {
  await session.mouse([{ type: 'pointerUp', button: 0 }]);
}

test('a page dragged in the outline takes its new place among its siblings and keeps it after a save and a new start', async (h) => {
  const home = h.freshHome();
  const session = await signedInEditor(h, home);
  await openEditor(session);
  await typeInto(session, 'DocForm.Input.Name', 'Road trip');
  const docId = await session.waitForScript('the first save', `return location.pathname === '/doc/desktop-route/update/' && new URLSearchParams(location.search).get('docId');`, 60_000);
  await press(session, 'DocForm.RightRail.Pages');
  for (const name of ['Day one', 'Day two', 'Day three']) {
    await press(session, 'DocForm.Pages.Add');
    await typeInto(session, 'DocForm.Input.Name', name);
  }
  await session.waitForScript('three pages', `return ${outlineNames} === 'Road trip|Day one|Day two|Day three';`, 15_000);

  // The last page's grip, dragged above the first page.
  const grips = await session.execute(`return [...document.querySelectorAll('[data-testid^="DocForm.Pages.Actions."]')].map((el) => el.getAttribute('data-testid'));`);
  const from = await centreOf(session, `[data-testid="${grips[2]}"]`);
  const first = await centreOf(session, `[data-testid="${grips[0]}"]`);
  await pressAndMove(session, from, { x: from.x, y: first.y - 12 });
  const during = await session.waitForScript('the drop line', `const line = document.querySelector('[data-reorder-drop-indicator]'); return line && { line: line.getBoundingClientRect().height, copies: document.querySelectorAll('[inert][aria-hidden="true"]').length };`, 15_000);
  assert.deepEqual(during, { line: 2, copies: 1 });
  await h.saveScreenshot(session, 'doc editor page dragged in the outline');
  await release(session);
  await session.waitForScript('the new order', `return ${outlineNames} === 'Road trip|Day three|Day one|Day two';`, 15_000);
  const since = await lastSeq(h);
  assert.equal(await session.execute(`return !!document.querySelector('[data-reorder-drop-indicator], [inert][aria-hidden="true"]');`), false, 'the drag leaves nothing behind');

  // Saved after the pause, the order comes back in the author's next start.
  await h.devservice.answered('UpdateDoc', since);
  await session.close();
  const next = await h.launch({ home });
  await pageIsLive(next);
  await openEditor(next, docId);
  await press(next, 'DocForm.RightRail.Pages');
  await next.waitForScript('the saved order', `return ${outlineNames} === 'Road trip|Day three|Day one|Day two';`, 60_000);
  await painted(next);
  await h.saveScreenshot(next, 'doc editor outline in the next start');
}, { timeoutMs: 300_000 });

test('a cover picture is cropped to three times as wide as high before it is uploaded', async (h) => {
  const { id: docId } = await h.devservice.call('POST', '/docs', { name: 'Harbour walk', content: 'Along the quay.', login: h.testAccount.login });
  const session = await signedInEditor(h);
  await openEditor(session, docId);
  await session.waitForScript('the artwork header', `return !!${byTestId('DocArtworkHeader.AddCover')};`, 60_000);
  await session.execute(`${byTestId('DocArtworkHeader.AddCover')}.click();`);
  // The artwork dialog's own chooser: the editor keeps choosers of its own for its media entries.
  const coverChooser = `document.querySelector('[data-testid="ArtworkPicker.Upload"]')?.closest('[role="dialog"]')?.querySelector('[data-testid="MediaInput.Item.ChooseImage"]')`;
  await session.waitForScript('the cover picker', `return !!${coverChooser};`, 30_000);

  // A 600 x 400 picture: red above, blue below, chosen in the file chooser.
  await session.executeAsync(
    `const done = arguments[0];
     const canvas = document.createElement('canvas');
     canvas.width = 600; canvas.height = 400;
     const g = canvas.getContext('2d');
     g.fillStyle = '#ff0000'; g.fillRect(0, 0, 600, 200);
     g.fillStyle = '#0000ff'; g.fillRect(0, 200, 600, 200);
     canvas.toBlob((blob) => {
       const files = new DataTransfer();
       files.items.add(new File([blob], 'harbour.png', { type: 'image/png' }));
       const chooser = ${coverChooser};
       chooser.files = files.files;
       chooser.dispatchEvent(new Event('change', { bubbles: true }));
       done(true);
     }, 'image/png');`,
  );
  const frame = await session.waitForScript('the crop frame', `const f = ${byTestId('ArtworkPicker.CropFrame')}; if (!f) return null; const r = f.getBoundingClientRect(); return { ratio: Math.round((r.width / r.height) * 100) / 100 };`, 30_000);
  assert.deepEqual(frame, { ratio: 3 });

  // The frame slid to the bottom: the blue half.
  const start = await centreOf(session, '[data-testid="ArtworkPicker.CropFrame"]');
  await pressAndMove(session, start, { x: start.x, y: start.y + 200 });
  await release(session);
  await painted(session);
  await h.saveScreenshot(session, 'cover picture in the crop step');
  await press(session, 'ArtworkPicker.Crop.Confirm');

  const cover = await session.waitForScript(
    'the cropped cover',
    `const img = document.querySelector('[data-testid="DocArtworkHeader.CoverVisual"] img') || document.querySelector('img[data-testid="DocArtworkHeader.CoverVisual"]');
     if (!img || !img.complete || !img.naturalWidth) return null;
     const box = img.getBoundingClientRect();
     const canvas = document.createElement('canvas');
     canvas.width = img.naturalWidth; canvas.height = img.naturalHeight;
     const g = canvas.getContext('2d');
     g.drawImage(img, 0, 0);
     const [r, , b] = g.getImageData(img.naturalWidth / 2, img.naturalHeight / 2, 1, 1).data;
     return { natural: [img.naturalWidth, img.naturalHeight], box: Math.round((box.width / box.height) * 100) / 100, blue: b > 200 && r < 60 };`,
    60_000,
  );
  assert.deepEqual(cover, { natural: [600, 200], box: 3, blue: true });
  await painted(session);
  await h.saveScreenshot(session, 'doc editor with the cropped cover');
  const uploads = await h.devservice.requests({ path: '/graphql' });
  assert.ok(uploads.some((r) => r.operationName === 'CreateSignedUrl'), 'the cropped picture was uploaded');
}, { timeoutMs: 240_000 });
