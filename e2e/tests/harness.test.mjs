// @ts-check
// The harness's own pieces as the program will use them, so that a failing program test points at the program.
import assert from 'node:assert/strict';
import { createHash, randomBytes } from 'node:crypto';
import { createServer } from 'node:http';
import { Person } from '../lib/person.mjs';
import { runChecked, waitFor } from '../lib/processes.mjs';
import { shownVersion } from '../lib/release.mjs';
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
      client_version: shownVersion(h.options.binary),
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

test('real input lands where the page draws: a click on a placed button, typing into it, the wheel scrolling', async (h) => {
  const session = await h.launch();
  await session.waitForScript('the start page', 'return document.readyState === "complete"', 20_000);
  await session.execute(`
    const tall = document.createElement('div');
    tall.style.cssText = 'position:absolute;left:0;top:0;width:1px;height:5000px';
    const field = document.createElement('input');
    field.id = 'person-probe';
    field.style.cssText = 'position:fixed;left:137px;top:211px;width:90px;height:30px;box-sizing:border-box;z-index:2147483647';
    window.__personClicks = [];
    field.addEventListener('click', (e) => window.__personClicks.push([e.clientX, e.clientY]));
    document.body.append(tall, field);
    document.documentElement.style.overflow = 'auto';
    document.body.style.overflow = 'visible';`);
  const person = await Person.at(h, session);
  await person.click('#person-probe');
  const [[x, y]] = await session.waitForScript('the click', 'return window.__personClicks.length ? window.__personClicks : null;');
  // The centre of the field, give or take the rounding to whole screen pixels.
  assert.ok(Math.abs(x - 182) <= 1 && Math.abs(y - 226) <= 1, `clicked at ${x}, ${y}`);
  assert.equal((await person.focused())?.tag, 'input');
  await person.type('Noon');
  await session.waitForScript('the typed text in the field', 'return document.getElementById("person-probe").value === "Noon";');
  await person.wheel(3);
  await session.waitForScript('the page scrolled by the wheel', 'return document.scrollingElement.scrollTop > 0;');
});
