import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { OperationFaults } from '../src/control/operation-faults.ts';
import { ACCOUNT, startDevService, TestClient, type Fixture } from './support/fixture.ts';
import { GraphqlCaller } from './support/graphql.ts';

let fixture: Fixture;
before(async () => {
  fixture = await startDevService();
});
after(() => fixture.stop());
beforeEach(() => control('POST', '/reset', {}));

async function control(method: string, path: string, body?: unknown): Promise<Response> {
  const response = await fetch(`${fixture.controlOrigin}/__control${path}`, {
    method,
    ...(body === undefined ? {} : { headers: { 'content-type': 'application/json' }, body: JSON.stringify(body) }),
  });
  return response;
}

describe('forced token answers', () => {
  test('an error with a nonce is answered once, and the provider accepts that nonce on the retry', async () => {
    const client = await TestClient.create(fixture);
    const authorization = await client.authorize();
    await control('POST', '/token-answers', { error: 'temporarily_unavailable', status: 503, withNonce: true });
    const forced = await client.token(client.codeForm(authorization));
    assert.equal(forced.status, 503);
    assert.deepEqual(forced.body, { error: 'temporarily_unavailable' });
    assert.ok(forced.nonce);
    const retry = await client.token(client.codeForm(authorization), { nonce: forced.nonce });
    assert.equal(retry.status, 200, JSON.stringify(retry.body));
  });

  test('invalid_grant without a nonce can be aimed at the refresh grant only', async () => {
    const client = await TestClient.create(fixture);
    await control('POST', '/token-answers', { error: 'invalid_grant', grantType: 'refresh_token' });
    const { refreshToken } = await client.signIn();
    const refused = await client.token(client.refreshForm(refreshToken));
    assert.equal(refused.status, 400);
    assert.equal(refused.body.error, 'invalid_grant');
    assert.equal(refused.nonce, null);
  });
});

describe('faults', () => {
  const discovery = () => `${fixture.service.issuer}/.well-known/openid-configuration`;

  test('drop closes the connection without an answer', async () => {
    await control('POST', '/faults', { mode: 'drop', path: '/oidc/.well-known' });
    await assert.rejects(fetch(discovery()), TypeError);
  });

  test('status answers in place of the endpoint, for the given number of times', async () => {
    await control('POST', '/faults', { mode: 'status', path: '/oidc', status: 503, times: 1 });
    assert.equal((await fetch(discovery())).status, 503);
    assert.equal((await fetch(discovery())).status, 200);
  });

  test('delay holds the answer back', async () => {
    await control('POST', '/faults', { mode: 'delay', path: '/oidc', ms: 300 });
    const started = performance.now();
    assert.equal((await fetch(discovery())).status, 200);
    assert.ok(performance.now() - started >= 290);
  });

  test('a fault for another host leaves this one alone', async () => {
    await control('POST', '/faults', { mode: 'status', path: '/', host: 'download.velkora.com', status: 500 });
    assert.equal((await fetch(discovery())).status, 200);
  });

  test('malformed faults are refused', async () => {
    const response = await control('POST', '/faults', { mode: 'delay', path: '/oidc' });
    assert.equal(response.status, 400);
  });
});

describe('operation faults', () => {
  test('a delay holds its request back until its time is up or the faults are cleared', async () => {
    const faults = new OperationFaults();
    faults.add({ operationName: 'Viewer', mode: 'delay', ms: 600_000 });
    const fault = faults.take('Viewer');
    assert.equal(fault?.mode, 'delay');
    const held = faults.held(fault.mode === 'delay' ? fault.ms : 0).then(() => 'released');
    const stillHeld = new Promise((resolve) => setTimeout(resolve, 5_000, 'still held').unref());
    faults.clear();
    assert.equal(await Promise.race([held, stillHeld]), 'released');
    assert.equal(faults.take('Viewer'), undefined);
    const started = performance.now();
    await faults.held(50);
    assert.ok(performance.now() - started >= 45);
  });
});

describe('update host', () => {
  const manifestUrl = () => `${fixture.origin}/desktop/updater.json`;

  test('answers 204 until a manifest is set, then serves it and the uploaded package', async () => {
    assert.equal((await fetch(manifestUrl())).status, 204);
    const bytes = Buffer.from([0x1f, 0x8b, 8, 0, 1, 2, 3]);
    const upload = await fetch(`${fixture.controlOrigin}/__control/update/packages/velkora-1.14.6.tar.gz`, {
      method: 'PUT',
      body: bytes,
    });
    const { url } = (await upload.json()) as { url: string };
    assert.equal(url, `${fixture.origin}/desktop/packages/velkora-1.14.6.tar.gz`);
    const manifest = {
      version: '1.14.6+424',
      notes: 'fixes',
      pub_date: '2025-01-02T03:04:05Z',
      platforms: { 'linux-x86_64-app': { url, signature: 'c2ln' } },
    };
    assert.equal((await control('PUT', '/update/manifest', manifest)).status, 204);
    const served = await fetch(manifestUrl());
    assert.equal(served.status, 200);
    assert.deepEqual(await served.json(), manifest);
    const downloaded = await fetch(url);
    assert.equal(downloaded.headers.get('content-type'), 'application/gzip');
    assert.deepEqual(Buffer.from(await downloaded.arrayBuffer()), bytes);

    await control('DELETE', '/update/manifest');
    assert.equal((await fetch(manifestUrl())).status, 204);
  });

  test('package names that could leave the store are refused', async () => {
    const response = await fetch(`${fixture.controlOrigin}/__control/update/packages/..%2Fx`, { method: 'PUT', body: 'x' });
    assert.equal(response.status, 400);
  });
});

describe('request log and reset', () => {
  test('records the headers and form of token requests, and reset forgets them', async () => {
    const client = await TestClient.create(fixture);
    await client.signIn();
    const { requests } = (await (await control('GET', '/requests?path=/oidc/token')).json()) as {
      requests: { headers: Record<string, string>; form: [string, string][]; seq: number }[];
    };
    assert.equal(requests.length, 2);
    assert.equal(requests[0]!.headers['x-velkora-client-id'], 'com.velkora.desktop');
    assert.equal(requests[0]!.headers['x-velkora-client-version'], '1.14.5');
    assert.deepEqual(
      requests[0]!.form.map(([name]) => name),
      ['grant_type', 'code', 'code_verifier', 'client_id', 'redirect_uri', 'client_version'],
    );
    const since = (await (await control('GET', `/requests?since=${requests[1]!.seq}`)).json()) as { requests: unknown[] };
    assert.deepEqual(since.requests, []);

    await control('PUT', '/update/manifest', { version: '9.9.9' });
    await control('POST', '/reset', { idTokenAlg: 'RS256' });
    const cleared = (await (await control('GET', '/requests')).json()) as { requests: unknown[] };
    assert.deepEqual(cleared.requests, []);
    assert.equal((await fetch(`${fixture.origin}/desktop/updater.json`)).status, 204);
  });

  test('records each answer and whose DPoP-bound token it accepted, nonce challenge included', async () => {
    const client = await TestClient.create(fixture);
    const { accessToken } = await client.signIn();
    await new GraphqlCaller(fixture, { deviceId: 'device-1', signer: { client, accessToken } }).data('Viewer');
    await new GraphqlCaller(fixture, { deviceId: 'device-1' }).data('DeviceNavigationDocs', { limit: 6 });
    const { requests } = (await (await control('GET', '/requests?path=/graphql')).json()) as {
      requests: { headers: Record<string, string>; status?: number; subject?: string; operationName?: string }[];
    };
    assert.deepEqual(
      requests.map((r) => [r.operationName, r.status, r.subject ?? null, r.headers['x-api-key'], r.headers.authorization !== undefined]),
      [
        ['Viewer', 401, null, 'device-1', true],
        ['Viewer', 200, ACCOUNT.sub, 'device-1', true],
        ['DeviceNavigationDocs', 200, null, 'device-1', false],
      ],
    );
  });
});

describe('documents of a test', () => {
  test('are made as their owner would make them and read by others as their access allows', async () => {
    const made = async (body: Record<string, unknown>) => (await (await control('POST', '/docs', body)).json()) as { id?: string; error?: string };
    const open = await made({ userId: 'user_anacosta', name: 'Fractions', content: '<Poll id="p" prompt="Which?" options={["A", "B"]} />', accessScope: 'ANYONE', status: 'PUBLISHED' });
    const closed = await made({ login: ACCOUNT.login, name: 'Mine' });
    const device = new GraphqlCaller(fixture, { deviceId: 'device-docs' });
    const node = (await device.data('DocDetail', { docId: open.id })).node;
    assert.deepEqual([node.name, node.userId, node.rootPage.content, node.viewerCanManage], ['Fractions', 'user_anacosta', '<Poll id="p" prompt="Which?" options={["A", "B"]} />', false]);
    assert.equal((await device.data('DocDetail', { docId: closed.id })).node, null);
    assert.deepEqual(await made({ login: 'nobody@velkora.test', name: 'x' }), { error: 'no test account nobody@velkora.test' });
    assert.deepEqual(await made({ name: 'x' }), { error: 'userId or login is required' });
  });
});

describe('open data sets', () => {
  test('a published set is served to any origin until a reset; names are checked', async () => {
    const put = (name: string, type: string, body: string) => control('PUT', `/open-data/${name}`, { type, body });
    const published = await put('tides.csv', 'text/csv', 'day,metres\nMon,3.1\n');
    assert.deepEqual(await published.json(), { path: '/open-data/tides.csv' });
    const served = await fetch(`${fixture.origin}/open-data/tides.csv`, { headers: { origin: 'https://elsewhere.example' } });
    assert.equal(served.status, 200);
    assert.equal(served.headers.get('access-control-allow-origin'), '*');
    assert.match(served.headers.get('content-type') ?? '', /^text\/csv/);
    assert.equal(await served.text(), 'day,metres\nMon,3.1\n');
    assert.equal((await put('Bad Name', 'text/plain', 'x')).status, 400);
    assert.equal((await control('PUT', '/open-data/empty', { type: 'text/plain' })).status, 400);
    await control('POST', '/reset', {});
    assert.equal((await fetch(`${fixture.origin}/open-data/tides.csv`)).status, 404);
  });
});
