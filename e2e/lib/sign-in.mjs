// @ts-check
// Signs the program in as a person pressing "Continue in browser" would: the native attempt opens the system
// browser (the scripted one), which signs in with the test account and returns to the program.
import assert from 'node:assert/strict';
import { pageIsLive } from './page.mjs';
import { waitFor } from './processes.mjs';

const INVOKE = `const [cmd, done] = [arguments[0], arguments[arguments.length - 1]];
  window.__VELKORA_INTERNALS__.invoke(cmd, {}).then((value) => done({ value }), (error) => done({ error: String(error) }));`;

/**
 * @param {import('./harness.mjs').Harness} h
 * @param {import('./webdriver.mjs').WebDriverSession} session
 * @param {{ sub: string }} [account] the account the session's scripted browser signs in with
 */
export async function signInThroughBrowser(h, session, account = h.testAccount) {
  await session.waitForScript('the start page', 'return document.readyState === "complete"', 20_000);
  const begun = await session.executeAsync(INVOKE, 'begin_auth');
  assert.equal(begun.error, undefined, JSON.stringify(begun));
  const status = await waitFor(
    'the end of the sign-in attempt',
    async () => {
      const answer = await session.executeAsync(INVOKE, 'session_status');
      return answer.value?.attemptActive === false ? answer.value : undefined;
    },
    { timeoutMs: 45_000 },
  );
  assert.equal(status.sub, account.sub, JSON.stringify(status));
}

/**
 * A new program window at 1280 x 860, signed in as the run's test account or as `as.account` logging in with `as.login`.
 * @param {import('./harness.mjs').Harness} h
 * @param {{ login?: { login: string, password: string }, account?: { sub: string } }} [as]
 */
export async function signedInReader(h, as = {}) {
  const session = await h.launch(as.login ? { login: as.login } : {});
  await pageIsLive(session);
  await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});
  await signInThroughBrowser(h, session, as.account);
  return session;
}
