// @ts-check
import assert from 'node:assert/strict';
import { test } from '../lib/runner.mjs';

test('the program starts, shows its window and the embedded start page', async (h) => {
  const expectedTitle = h.startPageTitle();
  const session = await h.launch();
  const title = await session.waitForScript(
    'the start page',
    'return document.readyState === "complete" && location.origin === "app://localhost" && document.title',
    20_000,
  );
  assert.equal(title, expectedTitle);
  assert.match(await session.url(), /^app:\/\/localhost\//);
  const windows = await h.visibleWindows();
  assert.ok(
    windows.some((w) => w.width >= 640 && w.height >= 640),
    `no mapped window of at least 640 x 640: ${JSON.stringify(windows)}`,
  );
  await h.saveScreenshot(session, 'start page');
});

test('the web view reaches the API host over trusted HTTPS and may read its DPoP challenge', async (h) => {
  h.requireProgram();
  const session = await h.launch();
  await session.waitForScript('the start page', 'return document.readyState === "complete"', 20_000);
  const answer = await session.executeAsync(
    `const done = arguments[arguments.length - 1];
     fetch(arguments[0], { method: 'POST', headers: { 'content-type': 'application/json', dpop: 'not-a-proof' } })
       .then((r) => done({ status: r.status, challenge: r.headers.get('WWW-Authenticate') }))
       .catch((e) => done({ error: String(e) }));`,
    `${h.hosts.origin(h.hosts.api)}/rs/whoami`,
  );
  assert.deepEqual(answer, { status: 401, challenge: 'DPoP algs="ES256"' });
  const preflight = (await h.devservice.requests({ path: '/rs/whoami' })).find((r) => r.method === 'OPTIONS');
  assert.equal(preflight?.headers.origin, 'app://localhost');
});
