// @ts-check
import assert from 'node:assert/strict';
import { test } from '../lib/runner.mjs';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

/** Calls the native bridge from the page and answers {ok, value} or {ok:false, error}. */
const INVOKE = `const [cmd, args, done] = arguments;
  window.__VELKORA_INTERNALS__.invoke(cmd, args).then(
    (value) => done({ ok: true, value }),
    (error) => done({ ok: false, error }));`;

async function started(h) {
  h.requireProgram();
  const session = await h.launch();
  await session.waitForScript('the start page', 'return document.readyState === "complete"', 20_000);
  return session;
}

test('pages of the program reach the granted commands and get the exact refusals', async (h) => {
  const session = await started(h);
  const cases = [
    ['plugin:window|title', {}, { ok: true, value: 'Velkora' }],
    ['plugin:app|name', {}, { ok: true, value: 'Velkora' }],
    ['plugin:window|minimize', {}, { ok: false, error: 'Command plugin:window|minimize not allowed by ACL' }],
    ['plugin:dialog|message', {}, { ok: false, error: 'Command plugin:dialog|message not allowed by ACL' }],
    ['plugin:dialog|confirm', {}, { ok: false, error: 'Command plugin:dialog|confirm not allowed by ACL' }],
    ['Logout', {}, { ok: false, error: 'Command Logout not allowed by ACL' }],
    ['plugin:window|activity_name', {}, { ok: false, error: 'Command plugin:window|activity_name not found' }],
    ['plugin:tray|new', {}, { ok: false, error: 'plugin tray not found' }],
    [
      'open_desktop_url',
      {},
      {
        ok: false,
        error: 'invalid args `url` for command `open_desktop_url`: command open_desktop_url missing required key url',
      },
    ],
    ['open_desktop_url', { url: 'file:///etc/passwd' }, { ok: false, error: 'External URL scheme is not allowed' }],
  ];
  for (const [cmd, args, expected] of cases) {
    assert.deepEqual(await session.executeAsync(INVOKE, cmd, args), expected, cmd);
  }
});

test('calls answered out of order each reach their own promise, and events come back to listeners', async (h) => {
  const session = await started(h);
  const answer = await session.executeAsync(`const done = arguments[arguments.length - 1];
    const I = window.__VELKORA_INTERNALS__;
    (async () => {
      const received = [];
      const unlisten = await I.listen('e2e://ping', (event) => received.push(event.payload));
      const calls = await Promise.allSettled([
        I.invoke('plugin:window|title'), I.invoke('plugin:window|minimize'), I.invoke('plugin:app|identifier')]);
      await I.emit('e2e://ping', { n: 1 });
      await new Promise((r) => setTimeout(r, 200));
      await unlisten();
      await I.emit('e2e://ping', { n: 2 });
      await new Promise((r) => setTimeout(r, 200));
      done({ calls: calls.map((c) => c.status === 'fulfilled' ? c.value : 'refused: ' + c.reason), received });
    })().catch((e) => done({ error: String(e) }));`);
  assert.deepEqual(answer, {
    calls: ['Velkora', 'refused: Command plugin:window|minimize not allowed by ACL', 'com.velkora.desktop'],
    received: [{ n: 1 }],
  });
});

test('frames inside the window cannot reach the bridge', async (h) => {
  const session = await started(h);
  await session.executeAsync(`const [src, done] = arguments;
    for (const [id, url] of [['same', '/404.html'], ['other', src]]) {
      const frame = document.createElement('iframe');
      frame.id = id;
      frame.src = url;
      document.body.appendChild(frame);
    }
    setTimeout(done, 1500);`, `${h.hosts.origin(h.hosts.api)}/rs/whoami`);
  for (const id of ['same', 'other']) {
    const frame = await session.find(`#${id}`);
    await session.command('POST', '/frame', { id: { [ELEMENT]: frame } });
    const seen = await session.execute(
      `return { internals: typeof window.__VELKORA_INTERNALS__,
                handler: typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.bridge) }`,
    );
    assert.deepEqual(seen, { internals: 'undefined', handler: 'undefined' }, id);
    await session.command('POST', '/frame/parent', {});
  }
});
