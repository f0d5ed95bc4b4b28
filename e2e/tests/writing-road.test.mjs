// @ts-check
// The writing road as a person meets it, with real pointer and keys where input is the point: the author keeps
// writing while the service refuses or stalls the saves and nothing is lost (closing the window waits for the save);
// a picture chosen in the native file chooser from the insert menu lands in the document and in the reader; a page
// deleted in the outline comes back with Undo.
import assert from 'node:assert/strict';
import { copyFileSync } from 'node:fs';
import { join } from 'node:path';
import { byTestId, painted, pageIsLive } from '../lib/page.mjs';
import { Person, xdotool } from '../lib/person.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { signInThroughBrowser } from '../lib/sign-in.mjs';

const START = 'app://localhost/';
const CREATE = `${START}doc/create/index.html`;
const CONTENT = '[data-testid="Editor"] .markdown-editor-content-area';
const NAME = 'input[data-testid="DocForm.Input.Name"], textarea[data-testid="DocForm.Input.Name"]';
const UPDATE_ROUTE = `return location.pathname === '/doc/desktop-route/update/' && new URLSearchParams(location.search).get('docId');`;
const SAVED = `return !!${byTestId('NavBar.SaveStatus.SavedIcon')};`;

/** @param {import('../lib/harness.mjs').Harness} h */
async function signedInEditor(h) {
  const session = await h.launch();
  await pageIsLive(session);
  await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});
  await signInThroughBrowser(h, session);
  await session.navigate(CREATE);
  await pageIsLive(session);
  await session.waitForScript('the rich editor', `return !!document.querySelector('${CONTENT}');`, 60_000);
  return session;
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
  await person.click(CONTENT);
  await person.type('High water at six.');
  await session.waitForScript('the failure', `return ${byTestId('NavBar.SaveStatus')}?.textContent === 'Save failed';`, 30_000);
  await person.type(' Then low.');
  assert.match(await session.execute(`return document.querySelector('${CONTENT}').textContent;`), /High water at six\. Then low\./);
  await painted(session);
  await h.saveScreenshot(session, 'doc editor not saved while the service refuses');
  await waitFor('the text on the service after it answers again', async () => ((await storedDoc(h, docId)).content?.includes('Then low.') ? true : undefined), { timeoutMs: 60_000, intervalMs: 500 });
  await session.waitForScript('the saved mark after the retry', SAVED, 30_000);

  // Stalled: closing the window right after a key waits for the save, then the window goes.
  await h.devservice.call('POST', '/graphql/faults', { operationName: 'UpdateDoc', mode: 'delay', ms: 1500, times: 1 });
  const since = await lastSeq(h);
  await person.type(' Closing now.');
  await person.press('ctrl+w');
  const answered = await waitFor('the stalled save answered', async () => (await h.devservice.requests({ path: '/graphql', since })).find((r) => r.operationName === 'UpdateDoc' && r.status === 200), { timeoutMs: 30_000, intervalMs: 100 });
  assert.match((await storedDoc(h, docId)).content, /Closing now\./);
  const windowId = person.windowId;
  await waitFor('the window closed', async () => ((await h.visibleWindows()).some((w) => w.id === windowId) ? undefined : true), { timeoutMs: 30_000, intervalMs: 100 });
  assert.ok(answered.status === 200);
}, { timeoutMs: 240_000 });

test('an image chosen from the insert menu in the native file chooser is uploaded, shown in the editor and in the reader', async (h) => {
  const session = await signedInEditor(h);
  const person = await Person.at(h, session);
  await person.click(NAME);
  await person.type('Harbour pictures');
  const docId = await session.waitForScript('the first save', UPDATE_ROUTE, 60_000);
  const picture = join(h.testDir, 'harbour.png');
  copyFileSync(join(h.options.root, 'icons', '128x128.png'), picture);

  await person.click(CONTENT);
  await person.click('[data-testid="Editor.Toolbar.InsertComponent"]');
  await session.waitForScript('the media entries', `return !!${byTestId('ContentForm.InsertComponentMenu.Image')} && !!${byTestId('ContentForm.InsertComponentMenu.File')};`, 30_000);
  const before = new Set((await h.visibleWindows()).map((w) => w.id));
  await person.click('[data-testid="ContentForm.InsertComponentMenu.Image"]');
  const chooser = await waitFor('the file chooser', async () => (await h.visibleWindows()).find((w) => !before.has(w.id)), { timeoutMs: 30_000 });
  await xdotool(h, 'windowfocus', '--sync', chooser.id);
  await xdotool(h, 'key', 'ctrl+l');
  await xdotool(h, 'type', '--delay', '5', picture);
  await xdotool(h, 'key', 'Return');

  const src = await session.waitForScript('the image in the editor', `const img = document.querySelector('${CONTENT} img'); return img && img.complete && img.naturalWidth > 0 ? img.getAttribute('src') : null;`, 60_000);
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
  await session.navigate(`${START}doc/desktop-route/update/index.html?docId=${docId}`);
  await pageIsLive(session);
  await session.waitForScript('the dark editor', `return document.documentElement.classList.contains('t_dark') && !!document.querySelector('${CONTENT} img');`, 60_000);
  const surface = await session.execute(`return getComputedStyle(document.querySelector('[data-testid="Editor"]')).backgroundColor;`);
  assert.notEqual(surface, 'rgb(255, 255, 255)', 'the editor surface stays white in the dark window');
  const darkPerson = await Person.at(h, session);
  await darkPerson.click(CONTENT);
  await darkPerson.click('[data-testid="Editor.Toolbar.InsertComponent"]');
  const menu = await session.waitForScript('the dark insert menu', `const m = document.querySelector('.insert-component-menu'); if (!m) return null; const item = m.querySelector('.component-picker-item'); return { back: getComputedStyle(m).backgroundColor, text: getComputedStyle(item).color };`, 30_000);
  assert.notEqual(menu.back, 'rgb(255, 255, 255)', JSON.stringify(menu));
  await painted(session);
  await h.saveScreenshot(session, 'doc editor dark with insert menu 1280x860');
}, { timeoutMs: 240_000 });

test('a page deleted in the outline comes back with Undo, content and all', async (h) => {
  const session = await signedInEditor(h);
  const person = await Person.at(h, session);
  await person.click(NAME);
  await person.type('Field guide');
  const docId = await session.waitForScript('the first save', UPDATE_ROUTE, 60_000);
  await person.click('[data-testid="DocForm.Pages.Add"]');
  await session.waitForScript('the new page', `return !!document.activeElement?.matches('${NAME}');`, 30_000);
  await person.type('Birds');
  await person.click(CONTENT);
  await person.type('Herons at dawn.');
  await waitFor('the page on the service', async () => ((await storedDoc(h, docId)).pages?.some((p) => p.name === 'Birds' && p.slug === 'birds' && p.content.includes('Herons')) ? true : undefined), { timeoutMs: 60_000, intervalMs: 500 });

  const grip = await session.execute(`return [...document.querySelectorAll('[data-testid^="DocForm.Pages.Actions."]')].map((el) => el.getAttribute('data-testid')).at(-1);`);
  const key = grip.slice('DocForm.Pages.Actions.'.length);
  await person.click(`[data-testid="${grip}"]`);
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
