// @ts-check
// The harness's own pieces as the program will use them, so that a failing program test points at the program.
import assert from 'node:assert/strict';
import { createHash, randomBytes } from 'node:crypto';
import { createServer } from 'node:http';
import { runChecked, waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';

test('xdg-open on PATH signs in at the provider over the product hosts and lands on the completion page', async (h) => {
  const web = h.hosts.origin(h.hosts.web);
  /** @type {URL[]} */
  const callbacks = [];
  const listener = createServer((req, res) => {
    callbacks.push(new URL(req.url ?? '/', 'http://127.0.0.1'));
    res.writeHead(303, { location: `${web}/desktop/auth/complete` }).end();
  });
  await new Promise((resolve) => listener.listen(0, '127.0.0.1', () => resolve(undefined)));
  try {
    const port = /** @type {import('node:net').AddressInfo} */ (listener.address()).port;
    const verifier = randomBytes(32).toString('base64url');
    const issuer = `${h.hosts.origin(h.hosts.api)}/oidc`;
    const url = new URL(`${issuer}/auth`);
    url.search = new URLSearchParams({
      response_type: 'code',
      client_id: 'com.velkora.desktop',
      state: 'harness-state',
      code_challenge: createHash('sha256').update(verifier).digest('base64url'),
      code_challenge_method: 'S256',
      redirect_uri: `http://127.0.0.1:${port}/oauth/callback`,
      scope: 'openid offline_access graphql chat',
      client_version: '1.14.5',
      prompt: 'consent',
      nonce: 'harness-nonce',
    }).toString();

    const env = h.programEnvironment(h.freshHome(), {});
    await runChecked('xdg-open', [url.href], { env, timeoutMs: 10_000 });

    const visited = await waitFor(
      'the scripted browser visit',
      async () => h.browserEntries().find((e) => e.event === 'visited'),
      { timeoutMs: 30_000, intervalMs: 200 },
    );
    assert.equal(visited.error, undefined, JSON.stringify(visited));
    assert.deepEqual(visited.final, { url: `${web}/desktop/auth/complete`, status: 200, title: 'Signed in to Velkora - Velkora' });
    assert.equal(callbacks.length, 1);
    assert.equal(callbacks[0]?.searchParams.get('state'), 'harness-state');
    assert.equal(callbacks[0]?.searchParams.get('iss'), issuer);
    assert.match(callbacks[0]?.searchParams.get('code') ?? '', /^[\w-]{20,}$/);
  } finally {
    listener.closeAllConnections();
    listener.close();
  }
});
