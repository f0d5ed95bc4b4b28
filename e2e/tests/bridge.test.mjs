// @ts-check
import assert from 'node:assert/strict';
import { invoke } from '../lib/controls.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { ELEMENT } from '../lib/webdriver.mjs';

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
    assert.deepEqual(await invoke(session, cmd, args), expected, cmd);
  }
});

test('calls answered out of order each reach their own promise, and events come back to listeners', async (h) => {
  const session = await started(h);
  const answer = await session.executeAsync(`const done = arguments[arguments.length - 1];
    const I = window.__VELKORA_INTERNALS__;
    (async () => {
      const received = [];
      let heard;
      const first = new Promise((resolve) => { heard = resolve; });
      const unlisten = await I.listen('e2e://ping', (event) => { received.push(event.payload); heard(); });
      const calls = await Promise.allSettled([
        I.invoke('plugin:window|title'), I.invoke('plugin:window|minimize'), I.invoke('plugin:app|identifier')]);
      await I.emit('e2e://ping', { n: 1 });
      await first;
      await unlisten();
      await I.emit('e2e://ping', { n: 2 });
      // Events arrive in order: once a later listener hears a third, the second would have reached the first.
      await new Promise((resolve) => {
        I.listen('e2e://ping', (event) => event.payload.n === 3 && resolve()).then(() => I.emit('e2e://ping', { n: 3 }));
      });
      done({ calls: calls.map((c) => c.status === 'fulfilled' ? c.value : 'refused: ' + c.reason), received });
    })().catch((e) => done({ error: String(e) }));`);
  assert.deepEqual(answer, {
    calls: ['Velkora', 'refused: Command plugin:window|minimize not allowed by ACL', 'com.velkora.desktop'],
    received: [{ n: 1 }],
  });
});

/**
 * What a script inside the frame sees of the bridge. Right after its load the automation may not know a
 * cross-origin frame yet and answers "no such window"; it is asked again from the top until it does.
 */
async function seenInsideFrame(session, id, timeoutMs = 20_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    await session.command('POST', '/frame', { id: null });
    const frame = await session.find(`#${id}`);
    await session.command('POST', '/frame', { id: { [ELEMENT]: frame } });
    try {
      return await session.execute(
        `return { internals: typeof window.__VELKORA_INTERNALS__,
                  handler: typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.bridge) }`,
      );
    } catch (error) {
      if (!String(error).includes('no such window') || Date.now() > deadline) throw error;
      await new Promise((resolve) => setTimeout(resolve, 250));
    } finally {
      await session.command('POST', '/frame', { id: null }).catch(() => {});
    }
  }
}

test('frames inside the window cannot reach the bridge', async (h) => {
  const session = await started(h);
  // Switching into a frame before its document has loaded fails with "no such window" on a busy machine. The
  // program's own page is put in a frame of a frame, whose load waits until that page was shown or refused.
  const loaded = await session.executeAsync(`const [src, done] = arguments;
    const frames = [['same', { srcdoc: '<iframe src="/404.html"></iframe>' }], ['other', { src }]].map(([id, source]) => new Promise((resolve) => {
      const frame = document.createElement('iframe');
      frame.id = id;
      frame.addEventListener('load', () => resolve(id), { once: true });
      Object.assign(frame, source);
      document.body.appendChild(frame);
    }));
    Promise.all(frames).then(done);`, `${h.hosts.origin(h.hosts.api)}/rs/whoami`);
  assert.deepEqual(loaded, ['same', 'other']);
  for (const id of ['same', 'other']) {
    assert.deepEqual(await seenInsideFrame(session, id), { internals: 'undefined', handler: 'undefined' }, id);
  }
  // The program's pages are never shown in a frame. The driver may not find a frame whose refused load is still
  // being replaced by an empty document; it is asked again from the top.
  const inner = await waitFor('the inner frame\'s address', async () => {
    try {
      await session.command('POST', '/frame', { id: null });
      await session.command('POST', '/frame', { id: { [ELEMENT]: await session.find('#same') } });
      await session.command('POST', '/frame', { id: { [ELEMENT]: await session.find('iframe') } });
      return await session.execute('return location.href;');
    } catch (error) {
      if (!/no such (window|frame)/.test(String(error))) throw error;
      return undefined;
    }
  }, { timeoutMs: 10_000 });
  assert.equal(inner, 'about:blank');
  await session.command('POST', '/frame', { id: null });
});

test('a browser that never exits leaves the window answering', async (h) => {
  h.requireProgram();
  const session = await h.launch({ env: { SCRIPTED_BROWSER_STALL: '1' } });
  await session.waitForScript('the start page', 'return document.readyState === "complete"', 20_000);
  const url = 'https://velkora.test/a-browser-in-the-foreground';
  assert.deepEqual(await invoke(session, 'open_desktop_url', { url }), { ok: true, value: null });
  assert.deepEqual(await invoke(session, 'open_desktop_url', { url: `${url}?again` }), { ok: true, value: null });
  assert.deepEqual(await invoke(session, 'plugin:app|name'), { ok: true, value: 'Velkora' });
  await waitFor('both links in the browser', () => h.browserEntries().filter((entry) => entry.event === 'opened' && entry.url.startsWith(url)).length >= 2 || undefined, { timeoutMs: 10_000 });
});
