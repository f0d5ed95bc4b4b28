// @ts-check
import assert from 'node:assert/strict';
import { test } from '../lib/runner.mjs';

test('pages come from the embedded table and local storage survives a reload', async (h) => {
  h.requireProgram();
  const session = await h.launch();
  await session.waitForScript('the start page', 'return document.readyState === "complete"', 20_000);
  const first = await session.execute(
    `localStorage.setItem('e2e-counter', '1');
     return { origin: location.origin, secure: window.isSecureContext };`,
  );
  assert.deepEqual(first, { origin: 'app://localhost', secure: true });
  await session.command('POST', '/refresh', {});
  await session.waitForScript('the reloaded page', 'return document.readyState === "complete"', 20_000);
  assert.equal(await session.execute(`return localStorage.getItem('e2e-counter')`), '1');

  // A path the table lacks gets the root page; a page with a trailing slash gets its own index.
  const served = await session.executeAsync(`const done = arguments[arguments.length - 1];
    Promise.all(['/download', '/signin/', '/manifest.webmanifest'].map((path) =>
      fetch(path).then(async (r) => ({ path, type: r.headers.get('content-type'), text: await r.text() }))))
      .then((all) => done(all.map(({ path, type, text }) => ({
        path, type, title: (text.match(/<title>([^<]*)<\\/title>/) || [])[1] || null, manifest: path.endsWith('manifest') ? JSON.parse(text).name : null }))))
      .catch((e) => done(String(e)));`);
  assert.deepEqual(served, [
    { path: '/download', type: 'text/html', title: 'Library - Velkora', manifest: null },
    { path: '/signin/', type: 'text/html', title: 'Sign In - Velkora', manifest: null },
    { path: '/manifest.webmanifest', type: 'text/html', title: null, manifest: 'Velkora' },
  ]);
});
