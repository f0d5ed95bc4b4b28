// @ts-check
// The document editor as tests reach it: opened on a document or a new one, and left only once it has saved.
import { byTestId, pageIsLive } from './page.mjs';
import { waitFor } from './processes.mjs';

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
 * Waits until the service's copy of document `docId` holds the last edit (`holds` answers true for its content)
 * and the editor says it is saved. Which request carried the edit does not tell: the editor saves on timers of its
 * own, so the edit's save may have gone out before the test looks, and one sent before the edit may be answered
 * after it. The saved mark alone also stands while an edit waits out the editor's pause.
 * @param {import('./harness.mjs').Harness} h
 * @param {Session} session
 * @param {string} docId
 * @param {(content: string) => boolean} holds
 */
export async function savedHolding(h, session, docId, holds) {
  let content = '';
  await waitFor('the edit in the service\'s copy', async () => {
    content = (await h.devservice.call('GET', `/docs/${docId}`)).content ?? '';
    return holds(content) || undefined;
  }, { timeoutMs: 60_000, intervalMs: 200 }).catch((error) => {
    throw new Error(`${error.message}; the copy holds ${JSON.stringify(content)}`);
  });
  await session.waitForScript('the saved mark', `return !!${byTestId('NavBar.SaveStatus.SavedIcon')};`, 30_000);
}

/**
 * Chooses View, Edit or Source once the editor offers it (a choice made while a save runs is taken once it ends).
 * @param {Session} session
 * @param {'View' | 'Edit' | 'Source'} mode
 */
export async function chooseMode(session, mode) {
  const selector = `[data-testid="DocModeToggle.${mode}"]`;
  await session.waitForScript(`${mode} offered`, `const item = document.querySelector('${selector}'); return !!item && item.getAttribute('aria-disabled') !== 'true';`, 60_000);
  await session.click(await session.find(selector));
}
