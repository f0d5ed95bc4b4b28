// @ts-check
// The web application's shell in the real program: start-up, the window look, theme, unknown paths, page history.
import assert from 'node:assert/strict';
import { test } from '../lib/runner.mjs';

const START = 'app://localhost/';

/** @param {import('../lib/webdriver.mjs').Session} session */
const started = (session) =>
  session.waitForScript(
    'the page is live',
    'return document.readyState === "complete" && !document.querySelector(".desktop-startup") && location.href',
    20_000,
  );

test('the start-up overlay is gone once the page is live, and the glass is a readable surface on Linux', async (h) => {
  const session = await h.launch();
  await started(session);
  const look = await session.execute(
    `const root = document.documentElement;
     const glass = getComputedStyle(document.querySelector('.desktop-glass'));
     return {
       backdrop: root.getAttribute('data-window-backdrop'),
       runtime: root.classList.contains('desktop-runtime'),
       glass: glass.backgroundColor,
       filter: glass.backdropFilter || glass.webkitBackdropFilter,
       page: getComputedStyle(root).backgroundColor,
       content: !document.querySelector('.desktop-startup-content')?.hidden,
     };`,
  );
  // Nearly opaque: the desktop behind the window never shows through text.
  const surface = 'rgba(250, 248, 246, 0.94)';
  assert.deepEqual(look, { backdrop: 'solid', runtime: true, glass: surface, filter: 'none', page: surface, content: true });
  await h.saveScreenshot(session, 'live start page');
});

test('a stored dark theme is on the page before its scripts run', async (h) => {
  const session = await h.launch();
  await started(session);
  await session.execute('localStorage.setItem("theme", "dark");');
  await session.navigate(`${START}library/`);
  await started(session);
  const theme = await session.execute(
    `return {
       classes: [...document.documentElement.classList].filter((c) => c.startsWith('t_')),
       colorScheme: document.documentElement.style.colorScheme,
       // An inline, parser-blocking script of the head: it runs before the body (and so hydration) exists.
       bootInHead: [...document.head.querySelectorAll('script:not([src]):not([async]):not([defer])')].some((s) =>
         s.textContent.includes('localStorage.getItem("theme")'),
       ),
     };`,
  );
  assert.deepEqual(theme, { classes: ['t_dark'], colorScheme: 'dark', bootInHead: true });
});

test('an unknown path shows the not-found screen with the path and the way home', async (h) => {
  const session = await h.launch();
  await started(session);
  await session.navigate(`${START}no-such-page/`);
  const shown = await session.waitForScript(
    'the not-found screen',
    `const screen = document.querySelector('[data-testid="NotFoundScreen"]');
     // The path is known only in the web view: it appears a moment after the screen.
     if (!screen || !screen.textContent.includes(location.pathname)) return null;
     const home = document.querySelector('[data-testid="NotFoundScreen.HomeLink"]');
     return { text: screen.textContent, home: home && home.getAttribute('href'), title: document.title };`,
    20_000,
  );
  assert.match(shown.text, /Not Found/);
  assert.match(shown.text, /\/no-such-page\//);
  assert.match(shown.text, /Go to the home page/);
  assert.equal(shown.home, '/library/');
  assert.equal(shown.title, 'Velkora');
  await h.saveScreenshot(session, 'not found');
});

test('back and forward move across exported pages', async (h) => {
  const session = await h.launch();
  await started(session);
  await session.navigate(`${START}library/`);
  await started(session);
  await session.click(await session.find('[data-testid="AppNavigation.Explore"]'));
  await session.waitForScript('the explore page', 'return location.pathname === "/explore/"');
  await session.execute('history.back();');
  await session.waitForScript('back on the library', 'return location.pathname === "/library/"');
  await session.execute('history.forward();');
  await session.waitForScript('forward on explore', 'return location.pathname === "/explore/"');
  assert.equal(await session.execute('return document.querySelector("[data-testid=AppLayout]") !== null'), true);
});

