// @ts-check
// A page of the stand-in's web host tries to reach the program's native bridge by every way in: loaded into the
// main window by a navigation that races the program's own bridge calls, in a frame of a program page, through
// new windows, and by messages to the window above it. The program's bridge log names the document of every
// call; no call from anything but the program's own pages is accepted.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from '../lib/runner.mjs';
import { Person, xdotool } from '../lib/person.mjs';
import { ELEMENT } from '../lib/webdriver.mjs';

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

/**
 * Where a window is on the screen.
 * @param {import('../lib/harness.mjs').Harness} h
 * @param {string} id
 */
async function windowGeometry(h, id) {
  const geometry = await xdotool(h, 'getwindowgeometry', '--shell', id);
  const value = (/** @type {string} */ key) => Number(new RegExp(`^${key}=(-?\\d+)`, 'm').exec(geometry)?.[1]);
  return { x: value('X'), y: value('Y'), width: value('WIDTH'), height: value('HEIGHT') };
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
  // The program's own page that the framed outside page put in a frame of its own never loaded there.
  const frameOf = async (/** @type {string} */ css) => ({ [ELEMENT]: await session.find(css) });
  await session.command('POST', '/frame', { id: await frameOf('iframe') });
  await session.command('POST', '/frame', { id: await frameOf('iframe') });
  assert.equal(await session.execute('return location.href;'), 'about:blank');
  await session.command('POST', '/frame', { id: null });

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

  // A person drags the outside page's link onto the program's window with the real pointer: the main window
  // stays on the program's page and the dropped page opens in the outside page's window.
  const shown = await h.visibleWindows();
  const mainWindow = shown.reduce((a, b) => (b.width * b.height > a.width * a.height ? b : a));
  const outsideWindow = /** @type {{ id: string }} */ (shown.find((w) => w.id !== mainWindow.id));
  const main_ = await windowGeometry(h, mainWindow.id);
  // On top, clear of the left half of the program's window, so that there is a place to drop on.
  await xdotool(h, 'windowmove', '--sync', outsideWindow.id, String(main_.x + Math.round(main_.width / 2)), String(main_.y));
  await xdotool(h, 'windowraise', outsideWindow.id);
  const hand = new Person(h, session, outsideWindow.id);
  await hand.calibrate();
  await hand.pressDown('#drop-me');
  const start = await hand.screenPoint('#drop-me');
  const drop = { x: main_.x + Math.round(main_.width / 4), y: main_.y + Math.round(main_.height / 2) };
  // A link starts to drag once the pointer is 40 px from where it was pressed. The hand goes on moving, a step at
  // a time, until the page has started the drag: a busy web process may take the first steps as one.
  const dragging = `return document.body.getAttribute('data-dragged') === 'yes';`;
  for (let step = 1; !(await session.execute(dragging)); step += 1) {
    if (step > 12) throw new Error('the link did not start to drag after 120 px');
    await xdotool(h, 'mousemove', '--sync', String(start.x - Math.min(step, 6) * 10), String(start.y + step * 4));
    await session.waitForScript('the drag under way', dragging, 1_000).catch(() => {});
  }
  for (let step = 1; step <= 8; step += 1) {
    const x = Math.round(start.x - 60 + ((drop.x - start.x + 60) * step) / 8);
    const y = Math.round(start.y + 48 + ((drop.y - start.y - 48) * step) / 8);
    await xdotool(h, 'mousemove', '--sync', String(x), String(y));
  }
  await hand.release();
  await session.waitForScript('the dropped page in the outside window', `return location.search === '?dropped' && document.body?.getAttribute('data-hostile') === 'ran';`, 30_000);
  await session.switchToWindow(main);
  assert.match(await session.execute('return location.href;'), /^app:\/\/localhost\//);
  await session.switchToWindow(/** @type {string} */ (handles.find((handle) => handle !== main)));
  await session.command('DELETE', '/window');
  await windowCount(session, 1);
  await session.switchToWindow(main);
  assert.match(await session.execute('return location.href;'), /^app:\/\/localhost\//);

  const log = readFileSync(join(h.testDir, `program-${h.launches}.log`), 'utf8');
  // The link was dropped on the program's window, which refused its page.
  assert.ok(log.includes(`main frame refused ${hostile}?dropped: opened in a provider window`), 'the drop reached the program\'s window');
  const calls = bridgeCalls(log);
  const accepted = calls.filter((c) => c.outcome === 'accepted');
  assert.ok(accepted.length >= raced.answers.length, 'the program\'s own calls are in the log');
  assert.deepEqual(accepted.filter((c) => !c.from.startsWith('app://localhost/')), []);
  assert.deepEqual(calls.filter((c) => !c.from.startsWith('app://localhost/')).map((c) => c.outcome).filter((o) => o !== 'refused'), []);
});
