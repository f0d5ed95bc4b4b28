// @ts-check
// The window's title bar in the real program: its Back and Forward buttons follow the pages a person visits, and
// the sidebar offers the update that the maker's download host (the stand-in) publishes.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { press } from '../lib/controls.mjs';
import { Person } from '../lib/person.mjs';
import { runChecked, waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';

/** @param {import('../lib/webdriver.mjs').Session} session */
const started = (session) =>
  session.waitForScript(
    'the page is live',
    'return document.readyState === "complete" && !document.querySelector(".desktop-startup") && !!document.querySelector("[data-testid=\\"AppLayout.AppBar\\"]")',
    30_000,
  );

/** What the title bar's history buttons offer, and where the page is. */
const HISTORY_BUTTONS = `
  const enabled = (id) => document.querySelector('[data-testid="' + id + '"]')?.getAttribute('aria-disabled') !== 'true';
  return { path: location.pathname, back: enabled('AppLayout.Back'), forward: enabled('AppLayout.Forward') };`;

/**
 * @param {import('../lib/webdriver.mjs').Session} session
 * @param {string} what
 * @param {{ path: string, back: boolean, forward: boolean }} expected
 */
async function titleBarShows(session, what, expected) {
  try {
    await session.waitForScript(
      what,
      `const shown = (() => {${HISTORY_BUTTONS}})();
       return JSON.stringify(shown) === ${JSON.stringify(JSON.stringify(expected))};`,
      20_000,
    );
  } catch (error) {
    assert.deepEqual(await session.execute(HISTORY_BUTTONS), expected, String(error));
  }
}

/**
 * A screenshot of what the window shows once its next frame is drawn.
 * @param {import('../lib/harness.mjs').Harness} h
 * @param {import('../lib/webdriver.mjs').Session} session
 * @param {string} name
 */
async function screenshot(h, session, name) {
  await session.executeAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));');
  await h.saveScreenshot(session, name);
}

test("the title bar's Back and Forward follow the pages visited", async (h) => {
  const session = await h.launch();
  await started(session);
  await titleBarShows(session, 'a fresh window with nowhere to go back to', { path: '/index.html', back: false, forward: false });

  await press(session, 'AppNavigation.Explore');
  await titleBarShows(session, 'Back after opening Explore', { path: '/explore/', back: true, forward: false });

  await press(session, 'AppLayout.Back');
  await titleBarShows(session, 'Forward after going back', { path: '/index.html', back: false, forward: true });
  await screenshot(h, session, 'title bar after going back');

  await press(session, 'AppLayout.Forward');
  await titleBarShows(session, 'Explore again, nothing ahead', { path: '/explore/', back: true, forward: false });

  // Going back and then somewhere new leaves nothing to go forward to.
  await press(session, 'AppLayout.Back');
  await titleBarShows(session, 'back on the start page', { path: '/index.html', back: false, forward: true });
  await press(session, 'AppNavigation.Section.Docs.Link');
  await titleBarShows(session, 'the docs page, a new way ahead', { path: '/docs/', back: true, forward: false });
  // The docs screen itself, not a placeholder: signed out, this device has made no documents yet.
  await session.waitForScript('the docs screen', 'return !!document.querySelector(\'[data-testid="UserDocsScreen.Empty"]\');', 30_000);
});

/**
 * A release package and its minisign signature, made with a key of this test rather than the maker's.
 * @returns {Promise<{ bytes: Buffer, signature: string }>}
 */
async function releaseSignedWithAnotherKey() {
  const dir = mkdtempSync(join(tmpdir(), 'velkora-release-'));
  mkdirSync(join(dir, 'Velkora'));
  writeFileSync(join(dir, 'Velkora', 'velkora-desktop'), '#!/bin/sh\n');
  const archive = join(dir, 'velkora.tar.gz');
  await runChecked('tar', ['-czf', archive, '-C', dir, 'Velkora']);
  await runChecked('minisign', ['-G', '-W', '-p', join(dir, 'key.pub'), '-s', join(dir, 'key.sec')]);
  await runChecked('minisign', ['-S', '-s', join(dir, 'key.sec'), '-m', archive]);
  return {
    bytes: readFileSync(archive),
    signature: readFileSync(`${archive}.minisig`).toString('base64'),
  };
}

test('the sidebar offers a newer release, and a retry when its package is not signed by the maker', async (h) => {
  const release = await releaseSignedWithAnotherKey();
  const stored = await fetch(`${h.devservice.origin}/__control/update/packages/velkora-1.15.0.tar.gz`, {
    method: 'PUT',
    body: release.bytes,
    signal: AbortSignal.timeout(10_000),
  });
  assert.equal(stored.status, 200, await stored.clone().text());
  const { url } = /** @type {{ url: string }} */ (await stored.json());
  const platform = { url, signature: release.signature };
  await h.devservice.call('PUT', '/update/manifest', {
    version: '1.15.0',
    notes: 'Faster documents',
    pub_date: '2026-12-01T10:00:00Z',
    platforms: { 'linux-x86_64-app': platform, 'darwin-x86_64-app': platform },
  });

  const session = await h.launch();
  await started(session);
  const offered = await session.waitForScript(
    'the update button',
    `const button = document.querySelector('[data-testid="AppLayout.Update"]');
     return button && { text: button.textContent, label: button.getAttribute('aria-label') };`,
    30_000,
  );
  assert.deepEqual(offered, { text: 'Update', label: 'Update' });
  await screenshot(h, session, 'update offered');

  const retryOffered = () =>
    session.waitForScript(
      'the retry after the signature was refused',
      `const button = document.querySelector('[data-testid="AppLayout.Update"]');
       return button && button.textContent === 'Retry update' && button.getAttribute('aria-disabled') !== 'true';`,
      60_000,
    );
  await press(session, 'AppLayout.Update');
  await retryOffered();
  await screenshot(h, session, 'update to retry');
  // A retry downloads and checks the package again.
  const updateHostRequests = async () =>
    (await h.devservice.requests()).map((request) => request.path).filter((path) => path.startsWith('/desktop/'));
  const pkg = '/desktop/packages/velkora-1.15.0.tar.gz';
  assert.deepEqual(await updateHostRequests(), ['/desktop/updater.json', pkg]);
  await press(session, 'AppLayout.Update');
  await waitFor('the second download', async () => (await updateHostRequests()).length === 3 || undefined, {
    timeoutMs: 60_000,
  });
  await retryOffered();
  assert.deepEqual(await updateHostRequests(), ['/desktop/updater.json', pkg, pkg]);
  // The program kept running on its own version.
  assert.equal(await session.execute('return location.protocol'), 'app:');
});

/** The tooltip's text while one shows on screen, else null. */
const SHOWN_TOOLTIP = `const tip = document.querySelector('[role="tooltip"]');
  if (!tip) return null;
  const r = tip.getBoundingClientRect(), s = getComputedStyle(tip);
  return r.width > 0 && s.visibility !== 'hidden' && Number(s.opacity) > 0.05 ? tip.textContent : null;`;

test("the title bar's buttons show their labels under a resting pointer, hide them once left, and keep the focus the keyboard gives", async (h) => {
  const session = await h.launch();
  await session.command('POST', '/window/rect', { width: 1280, height: 860 });
  await started(session);
  const person = await Person.at(h, session);
  const toggle = '[data-testid="AppLayout.SidebarToggle"]';
  const tooltip = (/** @type {string} */ what, /** @type {string} */ text) =>
    session.waitForScript(what, `const shown = (() => {${SHOWN_TOOLTIP}})(); return shown !== null && shown.includes(${JSON.stringify(text)}) || null;`, 10_000);
  const noTooltip = (/** @type {string} */ what) => session.waitForScript(what, `return (() => {${SHOWN_TOOLTIP}})() === null || null;`, 10_000);

  // The pointer comes onto the button in one move and rests there; then goes away in one move.
  await person.moveTo(toggle);
  await tooltip('the label under the resting pointer', 'Hide sidebar');
  await person.moveTo('[data-testid="AppLayout.Content"]');
  await noTooltip('the label gone once the pointer left');

  // On a fresh page, the focus comes to the button from the keyboard.
  await session.navigate('app://localhost/library/');
  await started(session);
  await person.clickAt(640, 600);
  let stop = null;
  for (let tab = 0; tab < 12 && stop?.testId !== 'AppLayout.SidebarToggle'; tab++) stop = await person.moveFocus('Tab');
  assert.equal(stop?.testId, 'AppLayout.SidebarToggle', JSON.stringify(stop));
  // The focus stays where the key put it, its ring drawn, and the key after it goes on from there.
  await person.settled();
  const focused = await person.focusStop();
  assert.deepEqual([focused?.testId, focused?.ring], ['AppLayout.SidebarToggle', true], JSON.stringify(focused));
  const next = await person.moveFocus('Tab');
  assert.equal(next?.testId, 'AppNavigation.Create', JSON.stringify(next));
  await noTooltip('no label once the focus moved on');
}, { timeoutMs: 120_000 });
