// @ts-check
// Signs the program in as a person pressing "Continue in browser" would: the native attempt opens the system
// browser (the scripted one), which signs in with the test account and returns to the program.
import assert from 'node:assert/strict';
import { invoke, shown, testId } from './controls.mjs';
import { pageIsLive } from './page.mjs';
import { waitFor } from './processes.mjs';

/**
 * @param {import('./harness.mjs').Harness} h
 * @param {import('./webdriver.mjs').WebDriverSession} session
 * @param {{ sub: string }} [account] the account the session's scripted browser signs in with
 */
export async function signInThroughBrowser(h, session, account = h.testAccount) {
  await session.waitForScript('the start page', 'return document.readyState === "complete"', 20_000);
  const visits = browserVisits(h).length;
  const begun = await invoke(session, 'begin_auth');
  assert.ok(begun.ok, JSON.stringify(begun));
  const status = await waitFor(
    'the end of the sign-in attempt',
    async () => {
      const answer = await invoke(session, 'session_status');
      return answer.ok && answer.value?.attemptActive === false ? answer.value : undefined;
    },
    { timeoutMs: 45_000 },
  );
  assert.equal(status.sub, account.sub, JSON.stringify(status));
  await browserShowedSignIn(h, visits);
}

/** The scripted browser's finished visits so far. @param {import('./harness.mjs').Harness} h */
const browserVisits = (h) => h.browserEntries().filter((entry) => entry.event === 'visited');

/**
 * Waits until the browser has shown the end of the sign-in: the program is signed in as soon as it has its tokens,
 * while the browser may still be loading the completion page, a request that is the sign-in's and no page's.
 * @param {import('./harness.mjs').Harness} h
 * @param {number} visits the browser's finished visits before the sign-in began
 */
export async function browserShowedSignIn(h, visits) {
  const visit = await waitFor('the browser showing the end of the sign-in', async () => browserVisits(h)[visits], { timeoutMs: 30_000 });
  assert.equal(visit.final?.title, 'Signed in to Velkora - Velkora', JSON.stringify(visit));
}

/**
 * A new program window at 1280 x 860 (or `as.height` high), signed in as the run's test account or as `as.account`
 * logging in with `as.login`; `as.home` and `as.env` are handed to `launch`.
 * @param {import('./harness.mjs').Harness} h
 * @param {{ login?: { login: string, password: string }, account?: { sub: string }, home?: string, env?: Record<string, string>, height?: number }} [as]
 */
export async function signedInReader(h, as = {}) {
  const session = await h.launch({
    ...(as.login ? { login: as.login } : {}),
    ...(as.home ? { home: as.home } : {}),
    ...(as.env ? { env: as.env } : {}),
  });
  await pageIsLive(session);
  await session.command('POST', '/window/rect', { width: 1280, height: as.height ?? 860 }).catch(() => {});
  await signInThroughBrowser(h, session, as.account);
  return session;
}

/** A script that is truthy while the sidebar shows the signed-in person's name instead of "Sign In". */
export const SIDEBAR_SIGNED_IN = `const name = document.querySelector('${testId('AppNavigation.Account')} ${testId('Header.UserNavItem.Name')}')?.textContent;
  return !document.querySelector('${testId('AppNavigation.SignIn')}') && !!name && name !== 'Loading account…';`;

/**
 * Signs in as a person does from the sidebar, with the real pointer: "Sign In", then "Continue in browser" (the
 * scripted browser signs in and returns to the program); answers once the sidebar shows the person.
 * @param {import('./webdriver.mjs').WebDriverSession} session
 * @param {import('./person.mjs').Person} person
 */
export async function signInFromSidebar(session, person) {
  await person.click(testId('AppNavigation.SignIn'));
  await shown(session, testId('DesktopBrowserSignIn.OpenBrowser'), { enabled: true });
  await person.click(testId('DesktopBrowserSignIn.OpenBrowser'));
  await session.waitForScript('the person in the sidebar', SIDEBAR_SIGNED_IN, 60_000);
}
