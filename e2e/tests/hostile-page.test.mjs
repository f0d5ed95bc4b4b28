// @ts-check
// A page of the stand-in's web host tries to reach the program's native bridge by every way in: loaded into the
// main window by a navigation that races the program's own bridge calls, in a frame of a program page, through
// new windows, and by messages to the window above it. The program's bridge log names the document of every
// call; no call from anything but the program's own pages is accepted.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from '../lib/runner.mjs';

/** @param {import('../lib/harness.mjs').Harness} h */
const hostileUrl = (h) => `${h.hosts.origin(h.hosts.web)}/hostile`;

/**
 * The bridge calls the program logged: `[debug] bridge call <cmd> from <document>: accepted|refused`.
 * @param {string} log
 */
function bridgeCalls(log) {
  return [...log.matchAll(/^\[debug\] bridge call (\S+) from (\S*): (accepted|refused)$/gm)].map(([, cmd, from, outcome]) => ({
    cmd,
    from,
    outcome,
  }));
}

/**
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {number} count
 */
async function windowCount(session, count) {
  const deadline = Date.now() + 30_000;
  for (;;) {
    const handles = await session.windowHandles();
    if (handles.length === count) return handles;
    if (Date.now() > deadline) throw new Error(`${handles.length} windows, not ${count}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

test('an outside page reaches no native command by any way in', async (h) => {
  const session = await h.launch({ env: { VELKORA_DEBUG: '1' } });
  await session.waitForScript('the start page', 'return document.readyState === "complete" && !!window.__VELKORA_INTERNALS__;', 30_000);
  const main = await session.windowHandle();
  const hostile = hostileUrl(h);

  // In a frame of a program page: the page's own attempts, its new windows and its messages upwards.
  const framed = await session.executeAsync(
    `const [src, done] = arguments;
     const messages = [];
     window.addEventListener('message', (event) => messages.push(event.origin));
     const frame = document.createElement('iframe');
     frame.addEventListener('load', () => setTimeout(() => done({ messages: messages.length }), 2500), { once: true });
     frame.src = src;
     document.body.appendChild(frame);`,
    hostile,
  );
  assert.ok(framed.messages > 0, 'the framed page ran and posted its messages');
  await windowCount(session, 1);

  // A navigation of the main window to the outside page, raced by the program's own calls: the window stays on
  // the program's page, whose calls go on being answered, and the outside page opens in a window of its own
  // that has no bridge.
  const raced = await session.executeAsync(
    `const [src, done] = arguments;
     const answers = [];
     const call = () => window.__VELKORA_INTERNALS__.invoke('plugin:app|name').then((v) => answers.push(v), (e) => answers.push('refused: ' + e));
     location.href = src;
     for (let i = 0; i < 20; i += 1) call();
     const timer = setInterval(call, 20);
     setTimeout(() => { clearInterval(timer); done({ answers, href: location.href }); }, 2000);`,
    hostile,
  );
  assert.ok(raced.answers.length > 0 && raced.answers.every((answer) => answer === 'Velkora'), JSON.stringify(raced.answers));
  assert.match(raced.href, /^app:\/\/localhost\//);
  const handles = await windowCount(session, 2);
  await session.switchToWindow(/** @type {string} */ (handles.find((handle) => handle !== main)));
  await session.waitForScript('the outside page in its own window', `return document.body?.getAttribute('data-hostile') === 'ran';`, 30_000);
  assert.deepEqual(await session.execute('return [typeof window.__VELKORA_INTERNALS__, typeof window.webkit?.messageHandlers?.bridge];'), [
    'undefined',
    'undefined',
  ]);
  await h.saveScreenshot(session, 'outside page in its own window');
  await session.command('DELETE', '/window');
  await windowCount(session, 1);
  await session.switchToWindow(main);
  assert.match(await session.execute('return location.href;'), /^app:\/\/localhost\//);

  const log = readFileSync(join(h.testDir, `program-${h.launches}.log`), 'utf8');
  const calls = bridgeCalls(log);
  const accepted = calls.filter((c) => c.outcome === 'accepted');
  assert.ok(accepted.length >= raced.answers.length, 'the program\'s own calls are in the log');
  assert.deepEqual(accepted.filter((c) => !c.from.startsWith('app://localhost/')), []);
  assert.deepEqual(calls.filter((c) => !c.from.startsWith('app://localhost/')).map((c) => c.outcome).filter((o) => o !== 'refused'), []);
});
