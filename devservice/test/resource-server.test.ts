import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { SignJWT } from 'jose';
import { ACCOUNT, startDevService, TestClient, type Fixture, type ProofClaims } from './support/fixture.ts';

let fixture: Fixture;
let client: TestClient;
let accessToken: string;
let whoami: string;

before(async () => {
  fixture = await startDevService();
  client = await TestClient.create(fixture);
  ({ accessToken } = await client.signIn());
  whoami = `${fixture.origin}/rs/whoami`;
});
after(() => fixture.stop());
beforeEach(() => fixture.service.configureResourceServer({ requireNonce: true, rotateNonce: true, clockOffsetSeconds: 0 }));

interface Call {
  method?: string;
  url?: string;
  authorization?: string | null;
  proof?: string | null;
  claims?: Partial<ProofClaims>;
  signer?: TestClient;
  headers?: Record<string, string>;
}

async function call(options: Call = {}): Promise<Response> {
  const method = options.method ?? 'GET';
  const url = options.url ?? whoami;
  const signer = options.signer ?? client;
  const proof =
    options.proof !== undefined
      ? options.proof
      : await signer.proof({
          htm: method,
          htu: url.split('?')[0]!,
          accessToken,
          nonce: fixture.service.resourceServer.currentNonce,
          ...options.claims,
        });
  const authorization = options.authorization !== undefined ? options.authorization : `DPoP ${accessToken}`;
  return fetch(url, {
    method,
    headers: {
      ...(authorization === null ? {} : { authorization }),
      ...(proof === null ? {} : { dpop: proof }),
      ...options.headers,
    },
  });
}

describe('a valid signed request', () => {
  test('gets the token owner with the current nonce', async () => {
    const response = await call({ url: `${whoami}?include=scope#fragment` });
    assert.equal(response.status, 200);
    assert.deepEqual(await response.json(), { sub: ACCOUNT.sub, scope: 'graphql chat', clientId: 'com.velkora.desktop' });
    assert.equal(response.headers.get('dpop-nonce'), fixture.service.resourceServer.currentNonce);
  });

  test('without a nonce gets the RFC 9449 nonce challenge, and the retry with it passes', async () => {
    const challenge = await call({ claims: { nonce: undefined } });
    assert.equal(challenge.status, 401);
    assert.match(challenge.headers.get('www-authenticate') ?? '', /^DPoP error="use_dpop_nonce"/);
    const nonce = challenge.headers.get('dpop-nonce');
    assert.ok(nonce);
    assert.equal((await call({ claims: { nonce } })).status, 200);
  });

  test('with a nonce from before a rotation gets a new challenge', async () => {
    const old = fixture.service.resourceServer.currentNonce;
    fixture.service.configureResourceServer({ rotateNonce: true });
    const response = await call({ claims: { nonce: old } });
    assert.equal(response.status, 401);
    assert.match(response.headers.get('www-authenticate') ?? '', /error="use_dpop_nonce"/);
    assert.equal(response.headers.get('dpop-nonce'), fixture.service.resourceServer.currentNonce);
  });

  test('passes without a nonce when the server does not ask for one', async () => {
    fixture.service.configureResourceServer({ requireNonce: false });
    const response = await call({ claims: { nonce: undefined } });
    assert.equal(response.status, 200);
    assert.equal(response.headers.get('dpop-nonce'), null);
  });
});

describe('refusals', () => {
  const otherToken = async () => (await (await TestClient.create(fixture)).signIn()).accessToken;
  const cases: { name: string; request: () => Promise<Response>; error?: string }[] = [
    { name: 'no credentials', request: () => call({ authorization: null, proof: null }) },
    { name: 'Bearer scheme for a DPoP-bound token', request: () => call({ authorization: `Bearer ${accessToken}` }), error: 'invalid_token' },
    { name: 'no proof', request: () => call({ proof: null }), error: 'invalid_dpop_proof' },
    { name: 'proof for another URL', request: () => call({ claims: { htu: `${fixture.origin}/rs/other` } }), error: 'invalid_dpop_proof' },
    { name: 'proof for another host', request: () => call({ claims: { htu: whoami.replace('127.0.0.1', 'localhost') } }), error: 'invalid_dpop_proof' },
    { name: 'proof htu with a query', request: () => call({ claims: { htu: `${whoami}?a=1` } }), error: 'invalid_dpop_proof' },
    { name: 'proof for another method', request: () => call({ claims: { htm: 'POST' } }), error: 'invalid_dpop_proof' },
    { name: 'proof ath of another token', request: async () => call({ claims: { accessToken: await otherToken() } }), error: 'invalid_dpop_proof' },
    { name: 'proof issued two minutes ago', request: () => call({ claims: { iat: Math.floor(Date.now() / 1000) - 120 } }), error: 'invalid_dpop_proof' },
    { name: 'proof issued in the future', request: () => call({ claims: { iat: Math.floor(Date.now() / 1000) + 120 } }), error: 'invalid_dpop_proof' },
    {
      name: 'proof not typed dpop+jwt',
      request: async () =>
        call({
          proof: await new SignJWT({ htm: 'GET', htu: whoami, jti: 'typ-case', nonce: fixture.service.resourceServer.currentNonce })
            .setProtectedHeader({ alg: 'ES256', typ: 'JWT', jwk: client.jwk })
            .setIssuedAt()
            .sign(client.privateKey),
        }),
      error: 'invalid_dpop_proof',
    },
    { name: 'proof key not matching cnf.jkt', request: async () => call({ signer: await TestClient.create(fixture) }), error: 'invalid_token' },
    {
      name: 'tampered token',
      request: () => call({ authorization: `DPoP ${accessToken.slice(0, -4)}AAAA`, claims: { accessToken: `${accessToken.slice(0, -4)}AAAA` } }),
      error: 'invalid_token',
    },
    {
      name: 'expired token',
      request: () => {
        fixture.service.configureResourceServer({ clockOffsetSeconds: 601 });
        return call({ claims: { iat: Math.floor(Date.now() / 1000) + 601 } });
      },
      error: 'invalid_token',
    },
  ];
  for (const { name, request, error } of cases) {
    test(name, async () => {
      const response = await request();
      assert.equal(response.status, 401);
      const challenge = response.headers.get('www-authenticate') ?? '';
      if (error === undefined) assert.equal(challenge, 'DPoP algs="ES256"');
      else assert.match(challenge, new RegExp(`^DPoP error="${error}", error_description="[^"]+"$`));
      assert.equal(response.headers.get('dpop-nonce'), null);
    });
  }

  test('a replayed proof', async () => {
    const proof = await client.proof({ htm: 'GET', htu: whoami, accessToken, nonce: fixture.service.resourceServer.currentNonce });
    assert.equal((await call({ proof })).status, 200);
    const replay = await call({ proof });
    assert.equal(replay.status, 401);
    assert.match(replay.headers.get('www-authenticate') ?? '', /error="invalid_dpop_proof"/);
  });
});

describe('CORS for the program web view', () => {
  test('a preflight from app://localhost may send the DPoP headers and read the challenge headers', async () => {
    const response = await fetch(whoami, {
      method: 'OPTIONS',
      headers: {
        origin: 'app://localhost',
        'access-control-request-method': 'POST',
        'access-control-request-headers': 'authorization,content-type,dpop',
      },
    });
    assert.equal(response.status, 204);
    assert.equal(response.headers.get('access-control-allow-origin'), 'app://localhost');
    assert.match(response.headers.get('access-control-allow-headers') ?? '', /authorization.*content-type.*dpop/);
    const refused = await call({ proof: null, headers: { origin: 'app://localhost' } });
    assert.equal(refused.headers.get('access-control-allow-origin'), 'app://localhost');
    assert.equal(refused.headers.get('access-control-expose-headers'), 'DPoP-Nonce, WWW-Authenticate');
  });

  test('another origin gets no CORS grant', async () => {
    const response = await call({ headers: { origin: 'https://elsewhere.example' } });
    assert.equal(response.headers.get('access-control-allow-origin'), null);
  });
});
