// @ts-check
// The native sign-in of the real program against devservice's provider over the product hosts: the system
// browser (the scripted xdg-open) signs in and comes back to the loopback listener, then the session signs an
// API request, is refreshed, and is ended.
import assert from 'node:assert/strict';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';

/** Calls the native bridge from the page and answers {ok, value} or {ok:false, error}. */
const INVOKE = `const [cmd, args, done] = arguments;
  window.__VELKORA_INTERNALS__.invoke(cmd, args).then(
    (value) => done({ ok: true, value }),
    (error) => done({ ok: false, error }));`;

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
  const invoke = (cmd, args = {}) => session.executeAsync(INVOKE, cmd, args);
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
