// @ts-check
// The writing road as a person meets it, where the service and the outline are the point: the author keeps
// writing while the service refuses or stalls the saves and nothing is lost (closing the window waits for the save);
// a picture chosen from the insert menu lands in the document and in the reader, also when chosen in the system's
// file chooser of a program started as a person starts it; a page deleted in the outline comes back with Undo.
import assert from 'node:assert/strict';
import { copyFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { openEditor } from '../lib/editor.mjs';
import { byTestId, painted, pageIsLive } from '../lib/page.mjs';
import { Person, windowBox, xdotool } from '../lib/person.mjs';
import { Service, waitFor } from '../lib/processes.mjs';
import { readScreen, screenShows, stillScreen, writePng } from '../lib/screen.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';

const START = 'app://localhost/';
const CONTENT = '[data-testid="Editor"] .markdown-editor-content-area';
const NAME = 'input[data-testid="DocForm.Input.Name"], textarea[data-testid="DocForm.Input.Name"]';
const UPDATE_ROUTE = `return location.pathname === '/doc/desktop-route/update/' && new URLSearchParams(location.search).get('docId');`;
const SAVED = `return !!${byTestId('NavBar.SaveStatus.SavedIcon')};`;

/** @param {import('../lib/harness.mjs').Harness} h */
async function signedInEditor(h) {
  const session = await signedInReader(h);
  await openEditor(session);
  await session.waitForScript('the rich editor', `return !!document.querySelector('${CONTENT}');`, 60_000);
  return session;
}

/**
 * Types at the end of the content through WebDriver: the point here is what the service does, not the keyboard.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} text
 */
async function typeIntoContent(session, text) {
  const area = await session.find(CONTENT);
  await session.click(area);
  await session.command('POST', `/element/${area}/value`, { text: `\uE010${text}` });
}

/** The stand-in's copy of a doc. @param {import('../lib/harness.mjs').Harness} h @param {string} docId */
const storedDoc = (h, docId) => h.devservice.call('GET', `/docs/${docId}`);

/** @param {import('../lib/harness.mjs').Harness} h */
const lastSeq = async (h) => Math.max(0, ...(await h.devservice.requests({ path: '/graphql' })).map((r) => r.seq));

test('while the service refuses and then stalls the saves the author keeps writing, sees it is not saved, and closing the window waits for the save', async (h) => {
  const session = await signedInEditor(h);
  const person = await Person.at(h, session);
  await person.click(NAME);
  await person.type('Tide log');
  const docId = await session.waitForScript('the first save', UPDATE_ROUTE, 60_000);
  await session.waitForScript('the saved mark', SAVED, 30_000);

  // Refused: the screen says so, the author keeps typing, and the text is saved once the service answers again,
  // with no further key.
  await h.devservice.call('POST', '/graphql/faults', { operationName: 'UpdateDoc', mode: 'status', status: 503, times: 2 });
  await typeIntoContent(session, 'High water at six.');
  await session.waitForScript('the failure', `return ${byTestId('NavBar.SaveStatus')}?.textContent === 'Save failed';`, 30_000);
  await typeIntoContent(session, ' Then low.');
  assert.match(await session.execute(`return document.querySelector('${CONTENT}').textContent;`), /High water at six\. Then low\./);
  await painted(session);
  await h.saveScreenshot(session, 'doc editor not saved while the service refuses');
  await waitFor('the text on the service after it answers again', async () => ((await storedDoc(h, docId)).content?.includes('Then low.') ? true : undefined), { timeoutMs: 60_000, intervalMs: 500 });
  await session.waitForScript('the saved mark after the retry', SAVED, 30_000);

  // Stalled: closing the window right after a key waits for the save, then the window goes.
  await h.devservice.call('POST', '/graphql/faults', { operationName: 'UpdateDoc', mode: 'delay', ms: 1500, times: 1 });
  const since = await lastSeq(h);
  await typeIntoContent(session, ' Closing now.');
  // The close button of the title bar, drawn by the shell over the page's top left corner.
  await person.clickAt(18, 24);
  // While the stand-in holds the save, the window is still there.
  await waitFor('the save held by the stand-in', async () => ((await h.devservice.requests({ path: '/graphql', since })).some((r) => r.status === undefined) ? true : undefined), { timeoutMs: 30_000, intervalMs: 50 });
  const shownWhileHeld = (await h.visibleWindows()).some((w) => w.id === person.windowId);
  const stillHeld = (await h.devservice.requests({ path: '/graphql', since })).some((r) => r.status === undefined);
  assert.ok(shownWhileHeld || !stillHeld, 'the window closed before its save was answered');
  const answered = await waitFor('the stalled save answered', async () => (await h.devservice.requests({ path: '/graphql', since })).find((r) => r.operationName === 'UpdateDoc' && r.status === 200), { timeoutMs: 30_000, intervalMs: 100 });
  assert.match((await storedDoc(h, docId)).content, /Closing now\./);
  const windowId = person.windowId;
  await waitFor('the window closed', async () => ((await h.visibleWindows()).some((w) => w.id === windowId) ? undefined : true), { timeoutMs: 30_000, intervalMs: 100 });
  assert.ok(answered.status === 200);
}, { timeoutMs: 240_000 });

test('an image chosen from the insert menu is uploaded, shown in the editor and in the reader', async (h) => {
  const session = await signedInEditor(h);
  const person = await Person.at(h, session);
  await person.click(NAME);
  await person.type('Harbour pictures');
  // What was typed is on screen first: keys that never reached the title leave nothing to save.
  await session.waitForScript('the typed title', `return document.querySelector('${NAME}')?.value === 'Harbour pictures';`, 15_000);
  const docId = await session.waitForScript('the first save', UPDATE_ROUTE, 60_000);
  const picture = join(h.testDir, 'harbour.png');
  copyFileSync(join(h.options.root, 'icons', '128x128.png'), picture);

  await session.click(await session.find(CONTENT));
  await session.click(await session.find('[data-testid="Editor.Toolbar.InsertComponent"]'));
  await session.waitForScript('the media entries', `return !!${byTestId('ContentForm.InsertComponentMenu.Image')} && !!${byTestId('ContentForm.InsertComponentMenu.File')} || [...document.querySelectorAll('[data-testid^="ContentForm.InsertComponentMenu"]')].map((e) => e.dataset.testid).slice(0, 5).join(',') || false;`, 30_000);
  // Under WebDriver the web view never shows its file chooser, not even for a real click: the driving session
  // answers the page's request for a file itself, with the files given to the file field, or cancels it at once.
  await session.click(await session.find('[data-testid="ContentForm.InsertComponentMenu.Image"]'));
  const field = await session.find('input[data-testid="MediaInput.Item.ChooseImage"]');
  await session.command('POST', `/element/${field}/value`, { text: picture });
  const upload = await session.waitForScript('the upload under way or done', `return ${byTestId('Editor.Upload.Error')}?.textContent || (!!${byTestId('Editor.Upload.Progress')} || !!document.querySelector('${CONTENT} img')) && 'ok';`, 30_000);
  assert.equal(upload, 'ok');
  const src = await session.waitForScript('the image in the editor', `const img = document.querySelector('${CONTENT} img'); if (img && img.complete && img.naturalWidth > 0) return img.getAttribute('src'); window.__lastImageState = { img: img && img.outerHTML, error: ${byTestId('Editor.Upload.Error')}?.textContent, progress: ${byTestId('Editor.Upload.Progress')}?.textContent, text: document.querySelector('${CONTENT}')?.innerHTML.slice(0, 300) }; return null;`, 60_000).catch(async (error) => {
    throw new Error(`${error.message}: ${JSON.stringify(await session.execute('return window.__lastImageState;'))}`);
  });
  assert.match(src, /^https?:\/\//);
  await painted(session);
  await h.saveScreenshot(session, 'doc editor image block 1280x860');
  await session.waitForScript('the saved image', SAVED, 30_000);
  await waitFor('the image on the service', async () => ((await storedDoc(h, docId)).content?.includes(src) ? true : undefined), { timeoutMs: 30_000, intervalMs: 500 });

  await session.navigate(`${START}doc/desktop-route/index.html?docId=${docId}`);
  await pageIsLive(session);
  const shown = await session.waitForScript('the image in the reader', `const img = [...document.querySelectorAll('img')].find((i) => i.getAttribute('src') === ${JSON.stringify(src)}); return img && img.complete && img.naturalWidth > 0 ? img.naturalWidth : null;`, 60_000);
  assert.equal(shown, 128);
  await painted(session);
  await h.saveScreenshot(session, 'doc reader image block 1280x860');

  // The same editor in the dark window, with its insert menu open.
  await session.execute(`localStorage.setItem('theme', 'dark');`);
  await openEditor(session, docId);
  await session.waitForScript('the dark editor', `return document.documentElement.classList.contains('t_dark') && !!document.querySelector('${CONTENT} img');`, 60_000);
  const surface = await session.execute(`return getComputedStyle(document.querySelector('[data-testid="Editor"]')).backgroundColor;`);
  assert.notEqual(surface, 'rgb(255, 255, 255)', 'the editor surface stays white in the dark window');
  await session.click(await session.find('[data-testid="Editor.Toolbar.InsertComponent"]'));
  const menu = await session.waitForScript('the dark insert menu', `const m = document.querySelector('.insert-component-menu'); if (!m) return null; const item = m.querySelector('.component-picker-item'); return { back: getComputedStyle(m).backgroundColor, text: getComputedStyle(item).color };`, 30_000);
  assert.notEqual(menu.back, 'rgb(255, 255, 255)', JSON.stringify(menu));
  await painted(session);
  await h.saveScreenshot(session, 'doc editor dark with insert menu 1280x860');
}, { timeoutMs: 240_000 });

test('a picture chosen in the system file chooser of a program started without WebDriver is uploaded into the document', async (h) => {
  // WebDriver answers a page's file requests itself, so the chooser shows only in a program started as a person
  // starts it. Its page cannot be read, so the same window is first shown under WebDriver, which signs in, tells
  // where the controls are and what the screen shows at each step; the plain start finds the account in its vault
  // and is driven by the pointer and keys only, each step once the screen shows what it showed under WebDriver.
  const { id: docId } = await h.devservice.call('POST', '/docs', { name: 'Harbour pictures', content: 'Boats at rest.', login: h.testAccount.login });
  const home = h.freshHome();
  const session = await signedInReader(h, { home });
  const person = await Person.at(h, session);
  const laidOut = await windowBox(h, person.windowId);
  /** The part of the window an element covers, and a picture of it as the screen shows it now. @param {string} selector */
  const seen = async (selector) => {
    const p = await person.probe(selector);
    const rect = { x: Math.round(person.origin.x + p.x - laidOut.x), y: Math.round(person.origin.y + p.y - laidOut.y), width: Math.round(p.width), height: Math.round(p.height) };
    await person.settled();
    return { rect, centre: { x: rect.x + Math.round(rect.width / 2), y: rect.y + Math.round(rect.height / 2) }, picture: await readScreen(h, { ...rect, x: rect.x + laidOut.x, y: rect.y + laidOut.y }) };
  };
  const ROW = `[data-testid="AppNavigation.Doc:${docId}.Row"]`;
  // The start page as a signed-in start shows it.
  await session.navigate(START);
  await pageIsLive(session);
  await session.waitForScript('the document in the sidebar', `return !!document.querySelector('${ROW}');`, 30_000);
  await person.moveAt(700, 700);
  const row = await seen(ROW);
  await person.click(ROW);
  await session.waitForScript('the text in the editor', `return document.querySelector('${CONTENT}')?.textContent === 'Boats at rest.';`, 60_000);
  const PLUS = '[data-testid="Editor.Toolbar.InsertComponent"]';
  const plus = await seen(PLUS);
  const text = await seen(`${CONTENT} > p`);
  await person.click(`${CONTENT} > p`);
  await person.press('ctrl+End');
  await person.click(PLUS);
  await session.waitForScript('the insert menu', `return !!${byTestId('ContentForm.InsertComponentMenu.Image')};`, 10_000);
  const menu = await seen('.insert-component-menu');
  const imageEntry = await seen('[data-testid="ContentForm.InsertComponentMenu.Image"]');
  await session.close();
  await waitFor('the driven program gone', async () => ((await h.visibleWindows()).length === 0 ? true : undefined), { timeoutMs: 30_000 });

  const picture = join(h.testDir, 'harbour.png');
  copyFileSync(join(h.options.root, 'icons', '128x128.png'), picture);
  // Automation off: the web view shows the page's file requests to the person.
  const env = h.programEnvironment(home, { VELKORA_DEBUG: '1', VELKORA_AUTOMATION: '0' });
  const program = Service.start('the program', h.options.binary, [], { env, logPath: join(h.testDir, 'plain-program.log') });
  try {
    const shown = await waitFor('the program\'s window', async () => (await h.visibleWindows())[0], { timeoutMs: 30_000, service: program });
    await xdotool(h, 'windowsize', '--sync', shown.id, String(laidOut.width), String(laidOut.height));
    await xdotool(h, 'windowfocus', '--sync', shown.id);
    const at = await windowBox(h, shown.id);
    /** @param {{ x: number, y: number }} p */
    const screen = (p) => [String(at.x + p.x), String(at.y + p.y)];
    /** @param {{ rect: import('../lib/screen.mjs').Rect, picture: import('../lib/screen.mjs').Picture }} step @param {string} what */
    const shows = (step, what) => screenShows(h, what, { ...step.rect, x: at.x + step.rect.x, y: at.y + step.rect.y }, step.picture);

    await xdotool(h, 'mousemove', String(at.x + 700), String(at.y + 700));
    await shows(row, 'the document in the sidebar');
    await xdotool(h, 'mousemove', ...screen(row.centre), 'click', '1');
    await shows(plus, 'the editor toolbar');
    await shows(text, 'the text in the editor');
    await xdotool(h, 'mousemove', ...screen(text.centre), 'click', '1', 'key', 'ctrl+End');
    await xdotool(h, 'mousemove', ...screen(plus.centre), 'click', '1');
    await shows(menu, 'the insert menu');
    await xdotool(h, 'mousemove', ...screen(imageEntry.centre), 'click', '1');
    const chooser = await waitFor('the file chooser', async () => (await h.visibleWindows()).find((w) => w.id !== shown.id), { timeoutMs: 30_000, service: program });
    await xdotool(h, 'windowfocus', '--sync', chooser.id);
    // The chooser takes keys once it has drawn itself and stands still, and Return once it has shown the path typed.
    const chooserBox = await windowBox(h, chooser.id);
    await stillScreen(h, 'the file chooser drawn', chooserBox);
    writePng(await readScreen(h), join(h.testDir, 'system-file-chooser-over-the-editor.png'));
    await xdotool(h, 'key', 'ctrl+l');
    await xdotool(h, 'type', '--delay', '5', picture);
    await stillScreen(h, 'the path in the file chooser', chooserBox);
    await xdotool(h, 'key', 'Return');

    const uploaded = await waitFor('the picture uploaded', async () => (await h.devservice.requests()).find((r) => r.method === 'PUT' && r.path.startsWith('/uploads/') && r.closed && r.status === 200), { timeoutMs: 30_000, service: program });
    assert.equal(uploaded.headers['content-length'], String(statSync(picture).size), 'the upload is not the chosen file');
    const key = uploaded.path.split('/').pop() ?? '';
    const stored = await waitFor('the picture in the saved document', async () => {
      const content = (await storedDoc(h, docId)).content ?? '';
      return content.includes(key) ? content : undefined;
    }, { timeoutMs: 60_000, intervalMs: 500, service: program });
    assert.match(stored, /Boats at rest\./);
    assert.ok(!(await h.visibleWindows()).some((w) => w.id === chooser.id), 'the file chooser stayed open');
    writePng(await readScreen(h, at), join(h.testDir, 'picture-inserted-in-a-plainly-started-program.png'));
  } finally {
    await program.stop();
  }
}, { timeoutMs: 240_000 });

test('a page deleted in the outline comes back with Undo, content and all', async (h) => {
  const session = await signedInEditor(h);
  const person = await Person.at(h, session);
  await person.click(NAME);
  await person.type('Field guide');
  const docId = await session.waitForScript('the first save', UPDATE_ROUTE, 60_000);
  await person.click('[data-testid="DocForm.RightRail.Pages"]');
  await session.waitForScript('the page outline', `const add = ${byTestId('DocForm.Pages.Add')}; return !!add && add.getBoundingClientRect().width > 0;`, 30_000);
  await person.click('[data-testid="DocForm.Pages.Add"]');
  await session.waitForScript('the new page', `return !!document.activeElement?.matches('${NAME}');`, 30_000);
  await person.type('Birds');
  await session.waitForScript('the page name typed', `return document.querySelector('${NAME}')?.value === 'Birds';`, 30_000);
  await typeIntoContent(session, 'Herons at dawn.');
  await waitFor('the page on the service', async () => ((await storedDoc(h, docId)).pages?.some((p) => p.name === 'Birds' && p.content.includes('Herons')) ? true : undefined), { timeoutMs: 60_000, intervalMs: 500 }).catch(async (error) => {
    throw new Error(`${error.message}: ${JSON.stringify(await storedDoc(h, docId))}`);
  });
  const stored = (await storedDoc(h, docId)).pages.find((p) => p.name === 'Birds');
  assert.equal(stored.slug, 'birds');

  // The outline names a page by its stored id once the save's answer has reached the editor.
  const key = stored.id;
  await session.waitForScript('the page named by its stored id', `return !!${byTestId(`DocForm.Pages.Actions.${key}`)};`, 30_000);
  await person.click(`[data-testid="DocForm.Pages.Actions.${key}"]`);
  await session.waitForScript('the page menu', `return !!${byTestId(`DocForm.Pages.Delete.${key}`)};`, 30_000);
  await person.click(`[data-testid="DocForm.Pages.Delete.${key}"]`);
  await session.waitForScript('the undo offer', `return !!${byTestId('DocForm.Pages.Undo')} && !${byTestId(`DocForm.Pages.Item.${key}`)};`, 30_000);
  await painted(session);
  await h.saveScreenshot(session, 'doc editor page deleted with undo');
  await person.click('[data-testid="DocForm.Pages.Undo"]');
  await session.waitForScript('the page back', `return !!${byTestId(`DocForm.Pages.Item.${key}`)} && !${byTestId('DocForm.Pages.Undo')};`, 30_000);
  await person.click(`[data-testid="DocForm.Pages.Item.${key}"]`);
  await session.waitForScript('its content back', `return document.querySelector('${CONTENT}')?.textContent.includes('Herons at dawn.');`, 30_000);
  // The deletion was never saved: the service kept the page all along.
  assert.ok((await storedDoc(h, docId)).pages.some((p) => p.name === 'Birds' && p.content.includes('Herons')));
}, { timeoutMs: 240_000 });
