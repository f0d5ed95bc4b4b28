// @ts-check
// The sidebar of the real program, signed in against the stand-in: the viewer's documents and projects come from
// the service, and a document made on another device appears without a reload.
import assert from 'node:assert/strict';
import { invoke as invokeIn } from '../lib/controls.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';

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
