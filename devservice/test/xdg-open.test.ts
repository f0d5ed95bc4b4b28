import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import http from 'node:http';
import type { AddressInfo } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { ACCOUNT, PASSWORD, startDevService, TestClient, type Fixture } from './support/fixture.ts';

const ROOT = fileURLToPath(new URL('..', import.meta.url));
const TSX = join(ROOT, 'node_modules', '.bin', 'tsx');
const XDG_OPEN = join(ROOT, 'src', 'browser', 'xdg-open.ts');

let fixture: Fixture;
let dir: string;
before(async () => {
  fixture = await startDevService();
  dir = mkdtempSync(join(tmpdir(), 'xdg-open-test-'));
});
after(async () => {
  await fixture.stop();
  rmSync(dir, { recursive: true, force: true });
});

function run(url: string, log: string): Promise<number> {
  return new Promise((resolve) => {
    const env = {
      ...process.env,
      SCRIPTED_BROWSER_LOG: log,
      SCRIPTED_BROWSER_FOLLOW: fixture.origin,
      SCRIPTED_BROWSER_FILL: JSON.stringify({ login: ACCOUNT.login, password: PASSWORD }),
    };
    execFile(TSX, [XDG_OPEN, url], { env, timeout: 20_000 }, (error) => resolve(error === null ? 0 : Number(error.code)));
  });
}

async function entries(log: string, count: number): Promise<Record<string, unknown>[]> {
  const deadline = Date.now() + 20_000;
  for (;;) {
    const lines = readFileSync(log, 'utf8').split('\n').filter(Boolean);
    if (lines.length >= count || Date.now() > deadline) return lines.map((l) => JSON.parse(l) as Record<string, unknown>);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

test('returns before the visit, which then signs in and reaches the completion page', async () => {
  const log = join(dir, 'followed.jsonl');
  let exited!: () => void;
  const openerExited = new Promise<void>((resolve) => (exited = resolve));
  // The program starts its callback listener only after the opener has exited: hold the callback until then.
  const callback = http.createServer((_req, res) => {
    void openerExited.then(() => res.writeHead(303, { location: `${fixture.origin}/desktop/auth/complete` }).end());
  });
  await new Promise<void>((resolve) => callback.listen(0, '127.0.0.1', resolve));
  const redirectUri = `http://127.0.0.1:${(callback.address() as AddressInfo).port}/oauth/callback`;
  try {
    const client = await TestClient.create(fixture);
    const url = new URL(`${client.issuer}/auth`);
    url.search = new URLSearchParams({
      response_type: 'code',
      client_id: 'com.velkora.desktop',
      state: 'state-1',
      code_challenge: 'E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM',
      code_challenge_method: 'S256',
      redirect_uri: redirectUri,
      scope: 'openid offline_access graphql chat',
      prompt: 'consent',
      nonce: 'n-1',
    }).toString();

    assert.equal(await run(url.href, log), 0);
    exited();
    const [opened, visited] = await entries(log, 2);
    assert.deepEqual({ event: opened!.event, url: opened!.url, followed: opened!.followed }, {
      event: 'opened',
      url: url.href,
      followed: true,
    });
    assert.equal(visited!.event, 'visited');
    assert.deepEqual(visited!.final, {
      url: `${fixture.origin}/desktop/auth/complete`,
      status: 200,
      title: 'Signed in to Velkora - Velkora',
    });
    const steps = visited!.steps as { url: string }[];
    assert.ok(steps.some((s) => s.url.startsWith(`${redirectUri}?code=`)));
  } finally {
    callback.closeAllConnections();
    callback.close();
  }
});

test('records other URLs without visiting them', async () => {
  const log = join(dir, 'recorded.jsonl');
  assert.equal(await run('mailto:someone@example.com', log), 0);
  const lines = await entries(log, 1);
  assert.equal(lines.length, 1);
  assert.equal(lines[0]!.followed, false);
});
