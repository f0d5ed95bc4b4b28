// @ts-check
// The document editor as tests reach it: opened on a document or a new one, and left only once it has saved.
import { byTestId, pageIsLive } from './page.mjs';

/** @typedef {import('./webdriver.mjs').WebDriverSession} Session */

/**
 * Opens the editor of the document `docId`, or of a new document, in a signed-in window and waits until its page
 * is live.
 * @param {Session} session
 * @param {string} [docId]
 */
export async function openEditor(session, docId) {
  const start = 'app://localhost/';
  await session.navigate(docId === undefined ? `${start}doc/create/index.html` : `${start}doc/desktop-route/update/index.html?docId=${docId}`);
  await pageIsLive(session);
}

/**
 * Waits until the service has stored a save sent after request `since` (taken once the last edit showed) and the
 * editor says it is saved. The saved mark alone also stands while an edit waits out the editor's pause.
 * @param {import('./harness.mjs').Harness} h
 * @param {Session} session
 * @param {number} since
 */
export async function savedAfter(h, session, since) {
  await h.devservice.answered('UpdateDoc', since);
  await session.waitForScript('the saved mark', `return !!${byTestId('NavBar.SaveStatus.SavedIcon')};`, 30_000);
}

/**
 * Chooses View, Edit or Source once the editor offers it: the switch is greyed out and takes no click while a save
 * runs, so a person waits for it.
 * @param {Session} session
 * @param {'View' | 'Edit' | 'Source'} mode
 */
export async function chooseMode(session, mode) {
  const selector = `[data-testid="DocModeToggle.${mode}"]`;
  await session.waitForScript(`${mode} offered`, `const item = document.querySelector('${selector}'); return !!item && item.getAttribute('aria-disabled') !== 'true';`, 60_000);
  await session.click(await session.find(selector));
}
