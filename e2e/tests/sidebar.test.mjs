// @ts-check
// The sidebar of the real program, signed in against the stand-in: the viewer's documents and projects come from
// the service, and a document made on another device appears without a reload.
import assert from 'node:assert/strict';
import { invoke as invokeIn } from '../lib/controls.mjs';
import { Person } from '../lib/person.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { signInThroughBrowser } from '../lib/sign-in.mjs';

/** A GraphQL request signed with the program's session, as another device of the same person would send it. */
const SIGNED_GRAPHQL = `const [url, body, done] = arguments;
  const I = window.__VELKORA_INTERNALS__;
  (async () => {
    const attempt = async (nonce) => {
      const headers = await I.invoke('authorization_headers', { method: 'POST', url, nonce });
      const response = await fetch(url, {
        method: 'POST',
        headers: { Authorization: headers.authorization, DPoP: headers.dpop, 'Content-Type': 'application/json' },
        body: JSON.stringify(body),
      });
      return { status: response.status, nonce: response.headers.get('DPoP-Nonce'), body: await response.text() };
    };
    const first = await attempt(null);
    const answer = first.status === 401 && first.nonce ? await attempt(first.nonce) : first;
    done({ status: answer.status, body: answer.body });
  })().catch((error) => done({ error: String(error) }));`;

/**
 * A script that reads the titles of a sidebar section's rows and its text.
 * @param {string} section @param {string} prefix
 */
const sectionRows = (section, prefix) => `(() => {
  const root = document.querySelector('[data-testid="AppNavigation.Section.${section}"]');
  if (!root) return null;
  const rows = [...root.querySelectorAll('[data-testid^="${prefix}"]')].filter((row) => !row.dataset.testid.endsWith('.Menu'));
  return { rows: rows.map((row) => row.textContent), note: root.textContent };
})()`;

test('signed in, the sidebar lists the viewer’s documents and shows one made on another device', async (h) => {
  const session = await h.launch();
  await session.waitForScript('the start page', 'return document.readyState === "complete"', 30_000);
  /** @param {string} cmd @param {object} [args] */
  const invoke = (cmd, args = {}) => invokeIn(session, cmd, args);

  assert.equal((await invoke('begin_auth')).ok, true);
  await waitFor(
    'the signed-in session',
    async () => {
      const status = await invoke('session_status');
      return status.ok && status.value.authenticated ? true : undefined;
    },
    { timeoutMs: 45_000 },
  );
  await session.navigate('app://localhost/library/');

  const docs = await session.waitForScript(
    "the viewer's documents",
    `const shown = ${sectionRows('Docs', 'AppNavigation.Doc:')};
     return shown && shown.rows.includes('Reading notes') ? shown : null;`,
    45_000,
  );
  assert.ok(!docs.rows.includes('Weeknight Tomato Pasta'), JSON.stringify(docs));
  const projects = await session.waitForScript(
    "the viewer's projects",
    `const shown = ${sectionRows('Projects', 'AppNavigation.Project:')};
     return shown && !shown.note.includes('Loading projects...') ? shown : null;`,
    30_000,
  );
  assert.ok(projects.rows.length > 0 || projects.note.includes('No projects yet.'), JSON.stringify(projects));
  // The account's own query may answer after the lists.
  await session.waitForScript('the person\'s name', 'return document.querySelector("[data-testid=\\"Header.UserNavItem.Name\\"]")?.textContent === "riley"', 30_000);

  const graphql = `${h.hosts.origin(h.hosts.api)}/graphql`;
  const created = await session.executeAsync(SIGNED_GRAPHQL, graphql, {
    query: 'mutation { createDoc(input: [{ name: "Packing list" }]) { id } }',
  });
  assert.equal(created.status, 200, JSON.stringify(created));
  const { id } = JSON.parse(created.body).data.createDoc[0];
  await session.waitForScript(
    'the new document in the sidebar',
    `return document.querySelector('[data-testid="AppNavigation.Doc:${id}.Row"]')?.textContent === 'Packing list';`,
    45_000,
  );
  // The window shows the change from its next frame on.
  await session.executeAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));');
  await h.saveScreenshot(session, 'signed-in sidebar');
}, { timeoutMs: 180_000 });

test('signed in, a document row’s menu opens under the pointer and from the keyboard, beside its button, and gives the focus back', async (h) => {
  const session = await h.launch();
  await session.command('POST', '/window/rect', { width: 1280, height: 860 });
  await signInThroughBrowser(h, session);
  const rowMenu = async () => {
    await session.navigate('app://localhost/library/');
    const id = await session.waitForScript(
      'the row of "Reading notes"',
      `const row = [...document.querySelectorAll('[data-testid^="AppNavigation.Doc:"][data-testid$=".Row"]')].find((r) => r.textContent === 'Reading notes');
       return row && !document.querySelector('.desktop-startup') ? row.dataset.testid.slice(0, -'.Row'.length) : null;`,
      45_000,
    );
    return `[data-testid="${id}.Menu"]`;
  };
  // The menu on screen: its items, and where it sits against the button that opened it.
  const shownMenu = (/** @type {string} */ button) =>
    session.waitForScript(
      'the row menu on screen',
      `const menu = document.querySelector('[role="menu"]'); const b = document.querySelector(${JSON.stringify(button)});
       if (!menu || !b || b.getAttribute('aria-expanded') !== 'true') return null;
       const r = menu.getBoundingClientRect(), at = b.getBoundingClientRect();
       if (r.width === 0 || Number(getComputedStyle(menu).opacity) < 1 || document.getAnimations().some((a) => a.playState === 'running')) return null;
       const items = [...menu.querySelectorAll('[role="menuitem"]')];
       // Every item inside the menu's box, under the pointer's hit test where its centre is.
       const seen = items.every((i) => { const b = i.getBoundingClientRect(); const hit = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);
         return b.height > 0 && b.top >= r.top && b.bottom <= r.bottom && !!hit && i.contains(hit); });
       return { items: items.map((i) => i.textContent.trim()), seen, top: r.top - at.bottom, focusInside: menu.contains(document.activeElement) };`,
      15_000,
    );
  const closed = (/** @type {string} */ button) =>
    session.waitForScript('the menu closed, the focus on its button', `return !document.querySelector('[role="menu"]') && document.activeElement === document.querySelector(${JSON.stringify(button)}) || null;`, 10_000);

  const person = await Person.at(h, session);
  let button = await rowMenu();
  await person.calibrate();
  await person.click(button);
  const byPointer = await shownMenu(button);
  assert.ok(byPointer.items.length > 0 && byPointer.seen, `the menu's items are not all on screen: ${JSON.stringify(byPointer)}`);
  assert.ok(byPointer.top >= 0 && byPointer.top < 24, `the menu is not below its button: ${JSON.stringify(byPointer)}`);
  await h.saveScreenshot(session, 'sidebar row menu');
  await person.press('Escape');
  await closed(button);
  // The same menu on a page that has not opened it yet, from the keyboard.
  for (const key of ['Return', 'Down']) {
    button = await rowMenu();
    await session.execute(`document.querySelector(${JSON.stringify(button)}).focus();`);
    await person.press(key);
    const byKey = await shownMenu(button);
    assert.deepEqual([byKey.items, byKey.seen], [byPointer.items, true]);
    assert.equal(byKey.focusInside, true, `${key}: the focus did not go into the menu`);
    await person.press('Escape');
    await closed(button);
  }
}, { timeoutMs: 180_000 });
