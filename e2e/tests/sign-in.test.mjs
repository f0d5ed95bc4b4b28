// @ts-check
// The native sign-in of the real program against devservice's provider over the product hosts: the system
// browser (the scripted xdg-open) signs in and comes back to the loopback listener, then the session signs an
// API request, is refreshed, and is ended.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { invoke as invokeIn } from '../lib/controls.mjs';
import { runChecked, waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';

/** A signed GET from the page, repeated once with the server's nonce as the data layer does. */
const SIGNED_FETCH = `const [url, done] = arguments;
  const I = window.__VELKORA_INTERNALS__;
  (async () => {
    const attempt = async (nonce) => {
      const headers = await I.invoke('authorization_headers', { method: 'GET', url, nonce });
      const response = await fetch(url, { headers: { Authorization: headers.authorization, DPoP: headers.dpop } });
      return { status: response.status, nonce: response.headers.get('DPoP-Nonce'), body: await response.text() };
    };
    const first = await attempt(null);
    const second = first.status === 401 && first.nonce ? await attempt(first.nonce) : undefined;
    done({ first: first.status, second: second && second.status, body: (second || first).body });
  })().catch((error) => done({ error: String(error) }));`;

test('signs in through the system browser against the provider and reports the session', async (h) => {
  const session = await h.launch();
  await session.waitForScript('the start page', 'return document.readyState === "complete"', 20_000);
  /** @param {string} cmd @param {object} [args] */
  const invoke = (cmd, args = {}) => invokeIn(session, cmd, args);
  const api = h.hosts.origin(h.hosts.api);
  const web = h.hosts.origin(h.hosts.web);

  assert.deepEqual(await invoke('session_status'), {
    ok: true,
    value: { attemptActive: false, authenticated: false, expiresAt: null },
  });
  assert.deepEqual(await invoke('authorization_headers', { method: 'GET', url: `${api}/rs/whoami` }), {
    ok: false,
    error: 'Desktop session is not authenticated',
  });

  const begun = await invoke('begin_auth');
  assert.equal(begun.ok, true, JSON.stringify(begun));
  const { authUrl, callbackUrl } = begun.value;
  assert.match(callbackUrl, /^http:\/\/127\.0\.0\.1:\d+\/oauth\/callback$/);
  const authorization = new URL(authUrl);
  assert.equal(`${authorization.origin}${authorization.pathname}`, `${api}/oidc/auth`);
  assert.equal(authorization.searchParams.get('redirect_uri'), callbackUrl);
  assert.deepEqual(await invoke('begin_auth'), { ok: false, error: 'An authentication attempt is already active' });

  const ended = await waitFor(
    'the end of the sign-in attempt',
    async () => {
      const status = await invoke('session_status');
      return status.ok && status.value.attemptActive === false ? status.value : undefined;
    },
    { timeoutMs: 45_000 },
  );
  assert.equal(ended.authenticated, true, JSON.stringify(ended));
  assert.equal(ended.sub, h.testAccount.sub);
  assert.ok(ended.expiresAt > Date.now() / 1000);

  const opened = h.browserEntries().filter((e) => e.event === 'opened');
  assert.deepEqual(
    opened.map((e) => [e.url, e.followed]),
    [[authUrl, true]],
  );
  const visited = await waitFor('the browser visit', async () => h.browserEntries().find((e) => e.event === 'visited'), {
    timeoutMs: 10_000,
    intervalMs: 200,
  });
  assert.deepEqual(visited.final, { url: `${web}/desktop/auth/complete`, status: 200, title: 'Signed in to Velkora - Velkora' });

  // The session signs requests that the service's resource server accepts, nonce round trip included.
  const signed = await session.executeAsync(SIGNED_FETCH, `${api}/rs/whoami?probe=1`);
  assert.equal(signed.error, undefined, JSON.stringify(signed));
  assert.equal(signed.first, 401);
  assert.equal(signed.second, 200);
  assert.equal(JSON.parse(signed.body).sub, h.testAccount.sub);
  assert.deepEqual(await invoke('authorization_headers', { method: 'GET', url: 'http://api.velkora.com/graphql' }), {
    ok: false,
    error: 'API URL must use HTTPS',
  });

  const refreshed = await invoke('refresh');
  assert.equal(refreshed.ok, true, JSON.stringify(refreshed));
  assert.equal(refreshed.value.authenticated, true);
  assert.equal(refreshed.value.sub, h.testAccount.sub);

  assert.deepEqual(await invoke('logout'), { ok: true, value: null });
  assert.deepEqual(await invoke('session_status'), {
    ok: true,
    value: { attemptActive: false, authenticated: false, expiresAt: null },
  });
  const revocations = (await h.devservice.call('GET', '/requests?path=/oidc/revoke')).requests;
  assert.equal(revocations.length, 1);
  assert.deepEqual(await invoke('refresh'), { ok: false, error: 'Desktop session is not authenticated' });
}, { timeoutMs: 120_000 });

/**
 * Starts a sign-in from the page and waits for the attempt to end; answers the status it ended with.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 */
async function signInThroughBridge(session) {
  /** @param {string} cmd */
  const invoke = (cmd) => invokeIn(session, cmd);
  const begun = await invoke('begin_auth');
  assert.equal(begun.ok, true, JSON.stringify(begun));
  return waitFor(
    'the end of the sign-in attempt',
    async () => {
      const status = await invoke('session_status');
      return status.ok && status.value.attemptActive === false ? status.value : undefined;
    },
    { timeoutMs: 45_000 },
  );
}

test('after the keyring is reset, a new sign-in keeps the unreadable vault aside and says so', async (h) => {
  const home = h.freshHome();
  const dataDir = join(home, '.local', 'share', 'com.velkora.desktop');
  const first = await h.launch({ home });
  await first.waitForScript('the start page', 'return document.readyState === "complete"', 20_000);
  assert.equal((await signInThroughBridge(first)).authenticated, true);
  await first.close();

  // The keyring loses the vault's secret, as when it is reset or the home moves to another machine.
  await runChecked('secret-tool', ['clear', 'service', 'com.velkora.desktop', 'account', 'stronghold-auth-v2'], {
    env: { PATH: process.env.PATH, DBUS_SESSION_BUS_ADDRESS: h.busAddress },
    timeoutMs: 10_000,
  });

  const second = await h.launch({ home });
  await second.waitForScript(
    'the live start page',
    'return document.readyState === "complete" && !document.querySelector(".desktop-startup")',
    30_000,
  );
  const unreadable = await invokeIn(second, 'refresh');
  assert.equal(unreadable.ok, false);
  assert.match(unreadable.error, /^Failed to initialize desktop credential vault: /);

  // The person signs in again from the sign-in screen.
  await second.waitForScript('the sign-in entry', 'return !!document.querySelector(\'[data-testid="AppNavigation.SignIn"]\')', 30_000);
  await second.click(await second.find('[data-testid="AppNavigation.SignIn"]'));
  await second.waitForScript('the sign-in screen', 'return !!document.querySelector(\'[data-testid="DesktopBrowserSignIn.OpenBrowser"]\')', 30_000);
  await second.click(await second.find('[data-testid="DesktopBrowserSignIn.OpenBrowser"]'));
  const notice = await second.waitForScript(
    'the notice about the earlier session',
    `return document.querySelector('[data-testid="ToastRoot.Title"]')?.textContent ??
       document.querySelector('[data-testid="DesktopBrowserSignIn.Error"]')?.textContent ?? null`,
    45_000,
  );
  assert.equal(notice, 'Your earlier session could not be read. It was kept aside, and you are signed in again.');
  await h.saveScreenshot(second, 'earlier session kept aside');
  const files = readdirSync(dataDir);
  assert.ok(files.includes('auth-v2.stronghold'), files.join(', '));
  assert.ok(files.some((name) => /^auth-v2\.stronghold\.unreadable-\d+$/.test(name)), files.join(', '));
  await second.close();

  // The new session is the one the next start finds.
  const third = await h.launch({ home });
  await third.waitForScript('the start page', 'return document.readyState === "complete"', 20_000);
  const refreshed = await invokeIn(third, 'refresh');
  assert.equal(refreshed.ok, true, JSON.stringify(refreshed));
  assert.equal(refreshed.value.authenticated, true);
  assert.equal(refreshed.value.earlierSessionUnreadable, undefined);
}, { timeoutMs: 180_000 });
