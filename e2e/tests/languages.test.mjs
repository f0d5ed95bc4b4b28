// @ts-check
// The program under system languages other than English: the web view learns the
// system's language, yet the desktop interface stays English, and every text the library and the editor show
// (text, labels, placeholders, tooltips) comes from the English catalogue, so no visible text bypasses the
// translations.
import assert from 'node:assert/strict';
import { cpSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { byTestId, painted, pageIsLive } from '../lib/page.mjs';
import { test } from '../lib/runner.mjs';

const START = 'app://localhost/';
const EDITOR_AREA = '[data-testid="Editor"] .markdown-editor-content-area';

/**
 * The system locales tried, one of each writing system the catalogues hold: whether the system's language is
 * followed does not depend on which language it is, and each start costs many seconds.
 */
const SYSTEM_LOCALES = {
  de: 'de_DE.UTF-8',
  ja: 'ja_JP.UTF-8',
  zh: 'zh_CN.UTF-8',
};

/**
 * A folder of system locales under those names. The machine need not have them compiled: each holds the C.UTF-8
 * data, and its name is all the program and its web view read to learn the system's language.
 * @param {string} dir
 */
function systemLocales(dir) {
  for (const name of Object.values(SYSTEM_LOCALES)) cpSync('/usr/lib/locale/C.utf8', join(dir, name), { recursive: true });
  return dir;
}

/**
 * Whether a shown text is one of the English catalogue's, with its placeholders ("%s", "{{name}}") filled in.
 * @param {string} root the repository
 */
function englishCatalogue(root) {
  const PLACEHOLDER = /%s|\{\{\w+\}\}/;
  /** @type {Record<string, string>} */
  const english = JSON.parse(readFileSync(join(root, 'web', 'src', 'i18n', 'catalogues', 'en.json'), 'utf8'));
  const escape = (/** @type {string} */ text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  const patterns = Object.keys(english)
    .filter((key) => PLACEHOLDER.test(key))
    .map((key) => new RegExp(`^${key.split(PLACEHOLDER).map(escape).join('.+')}$`, 's'));
  return (/** @type {string} */ text) => text in english || patterns.some((pattern) => pattern.test(text));
}

/**
 * The texts a person sees or hears named on the page: the text of rendered elements and the labels, placeholders,
 * tooltips and picture descriptions of rendered elements, each with runs of white space made one. The document's
 * own content (what the author writes) is not the interface's.
 */
const shownTexts = `const rendered = (el) => {
    if (el.getClientRects().length === 0 || el.closest('[aria-hidden="true"], ${EDITOR_AREA}')) return false;
    const style = getComputedStyle(el);
    return style.visibility !== 'hidden' && style.display !== 'none';
  };
  const texts = new Set();
  const add = (text) => { const one = (text ?? '').replace(/\\s+/g, ' ').trim(); if (one) texts.add(one); };
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node.parentElement && !node.parentElement.closest('script, style') && rendered(node.parentElement)) add(node.textContent);
  }
  for (const el of document.body.querySelectorAll('[aria-label], [placeholder], [title], img[alt]')) {
    if (rendered(el)) for (const name of ['aria-label', 'placeholder', 'title', 'alt']) add(el.getAttribute(name));
  }
  return [...texts];`;

/**
 * A shown text without what belongs to no language: key hints, which name keys by their legends ("Ctrl K",
 * "Ctrl+Z", "⌘K"), and numbers ("10 left").
 */
const withoutLanguageFree = (/** @type {string} */ text) =>
  text.replace(/(?:Ctrl[ +]|⌘)\S+/g, '').replace(/(?<![\p{L}\d])\d+(?![\p{L}\d])/gu, '').replace(/^[\s,]+|[\s,]+$/g, '');

/**
 * Shown texts that hold a word and are not the English catalogue's.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {(text: string) => boolean} inCatalogue
 */
async function textsOutsideCatalogue(session, inCatalogue) {
  /** @type {string[]} */
  const texts = await session.execute(shownTexts);
  return texts.filter((text) => {
    const rest = withoutLanguageFree(text);
    return /\p{L}{2}/u.test(rest) && !inCatalogue(text) && !inCatalogue(rest);
  });
}

/**
 * One start of the program under a system locale: the web view reports the locale's language, and the library (the
 * start page) shows only texts of the English catalogue; with `editor`, so does the editor of a new document.
 * @param {import('../lib/harness.mjs').Harness} h
 * @param {{ code: string, locale: string, locales: string, inCatalogue: (text: string) => boolean, editor: boolean }} under
 */
async function checkUnder(h, { code, locale, locales, inCatalogue, editor }) {
  const session = await h.launch({ env: { LOCPATH: locales, LANG: locale, LANGUAGE: code } });
  await pageIsLive(session);
  await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});
  assert.match(await session.execute('return navigator.language'), new RegExp(`^${code}\\b`), `the web view under ${locale}`);

  await session.waitForScript(`the library under ${locale}`, `return !!${byTestId('LibraryScreen.Section.Recent.Empty')};`, 45_000);
  await painted(session);
  await h.saveScreenshot(session, `library ${code}`);
  assert.deepEqual(await textsOutsideCatalogue(session, inCatalogue), [], `texts of the library under ${locale}`);
  assert.match(await session.execute('return document.body.innerText'), /Your ideas start here/);

  if (editor) {
    await session.navigate(`${START}doc/create/index.html`);
    await session.waitForScript(`the editor under ${locale}`, `return !!document.querySelector('${EDITOR_AREA}');`, 45_000);
    await painted(session);
    await h.saveScreenshot(session, `editor ${code}`);
    assert.deepEqual(await textsOutsideCatalogue(session, inCatalogue), [], `texts of the editor under ${locale}`);
  }
  // One program at a time: a second instance would hand itself over to the first.
  await session.close();
}

// The editor is checked under one language other than English: once the library shows the system's language is not
// followed, the editor's texts come from the same catalogue in every start, and each visit costs seconds.
const EDITOR_UNDER = 'ja';

test('under other system languages the library and the editor show only catalogue texts, in English', async (h) => {
  const inCatalogue = englishCatalogue(h.options.root);
  const locales = systemLocales(h.freshHome());
  for (const [code, locale] of Object.entries(SYSTEM_LOCALES)) {
    await checkUnder(h, { code, locale, locales, inCatalogue, editor: code === EDITOR_UNDER });
  }
}, { timeoutMs: 150_000 });
