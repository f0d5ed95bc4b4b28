import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { decodeJwt, decodeProtectedHeader, jwtVerify } from 'jose';
import { CLIENT_ID } from '../src/idp/provider.ts';
import { ACCOUNT, startDevService, TestClient, type Fixture } from './support/fixture.ts';

let fixture: Fixture;
before(async () => {
  fixture = await startDevService();
});
after(() => fixture.stop());
beforeEach(() => fixture.service.reset());

describe('discovery', () => {
  test('names the endpoints the program relies on, under the /oidc issuer', async () => {
    const issuer = fixture.service.issuer;
    const response = await fetch(`${issuer}/.well-known/openid-configuration`);
    assert.equal(response.status, 200);
    const document = (await response.json()) as Record<string, unknown>;
    assert.equal(document.issuer, issuer);
    assert.equal(document.authorization_endpoint, `${issuer}/auth`);
    assert.equal(document.token_endpoint, `${issuer}/token`);
    assert.equal(document.revocation_endpoint, `${issuer}/revoke`);
    assert.equal(document.jwks_uri, `${issuer}/jwks`);
    assert.deepEqual(document.code_challenge_methods_supported, ['S256']);
    for (const alg of ['ES256', 'RS256']) {
      assert.ok((document.id_token_signing_alg_values_supported as string[]).includes(alg), alg);
    }
    assert.ok((document.dpop_signing_alg_values_supported as string[]).includes('ES256'));
  });
});

describe('sign-in', () => {
  test('the browser flow ends at the loopback callback and the completion page', async () => {
    const client = await TestClient.create(fixture);
    const authorization = await client.authorize();
    assert.equal(authorization.iss, fixture.service.issuer);
    assert.match(authorization.code, /^[\w-]{20,}$/);
    assert.equal(authorization.visit.final?.title, 'Signed in to Velkora - Velkora');
    const authRequest = fixture.service.requests.list({ path: '/oidc/auth' })[0]!;
    assert.deepEqual(
      authRequest.query.find(([name]) => name === 'client_version'),
      ['client_version', '1.14.5'],
    );
  });

  test('the first code exchange asks for a DPoP nonce without spending the code; the retry gets bound tokens', async () => {
    const client = await TestClient.create(fixture);
    const authorization = await client.authorize();
    const first = await client.token(client.codeForm(authorization));
    assert.equal(first.status, 400);
    assert.equal(first.body.error, 'use_dpop_nonce');
    assert.ok(first.nonce);

    const second = await client.token(client.codeForm(authorization), { nonce: first.nonce });
    assert.equal(second.status, 200, JSON.stringify(second.body));
    assert.equal(second.body.token_type, 'DPoP');
    assert.equal(second.body.expires_in, 600);
    assert.equal(typeof second.body.refresh_token, 'string');

    const accessToken = decodeJwt(String(second.body.access_token));
    assert.equal(accessToken.sub, ACCOUNT.sub);
    assert.deepEqual(accessToken.cnf, { jkt: client.jkt });
    assert.equal(accessToken.scope, 'graphql chat');

    const idToken = await jwtVerify(String(second.body.id_token), await client.jwks(), {
      issuer: fixture.service.issuer,
      audience: CLIENT_ID,
    });
    assert.equal(idToken.protectedHeader.alg, 'ES256');
    assert.equal(idToken.payload.nonce, authorization.oidcNonce);
    assert.equal(idToken.payload.sub, ACCOUNT.sub);
  });

  test('ID tokens are signed with RS256 when the provider is reset to it', async () => {
    fixture.service.reset({ idTokenAlg: 'RS256' });
    const client = await TestClient.create(fixture);
    const { idToken } = await client.signIn();
    assert.equal(decodeProtectedHeader(idToken).alg, 'RS256');
    await jwtVerify(idToken, await client.jwks(), { issuer: fixture.service.issuer, audience: CLIENT_ID });
  });

  test('a wrong password keeps the browser on the login page', async () => {
    const client = await TestClient.create(fixture);
    const authorization = await client.authorize({}, { login: ACCOUNT.login, password: 'not-the-password' });
    assert.equal(authorization.callback, undefined);
    assert.equal(authorization.visit.final?.status, 401);
    assert.equal(authorization.visit.final?.title, 'Sign in - Velkora');
  });

  test('authorization requests without S256 PKCE or with a non-loopback redirect are refused', async () => {
    const client = await TestClient.create(fixture);
    const withoutPkce = await client.authorize({ code_challenge: null, code_challenge_method: null });
    assert.equal(withoutPkce.callback?.searchParams.get('error'), 'invalid_request');
    assert.equal(withoutPkce.code, '');

    const plain = await client.authorize({ code_challenge_method: 'plain' });
    assert.equal(plain.callback?.searchParams.get('error'), 'invalid_request');

    const localhost = await client.authorize({ redirect_uri: 'http://localhost:4000/oauth/callback' });
    assert.equal(localhost.callback, undefined);
    assert.equal(localhost.visit.final?.status, 400);
  });
});

describe('token endpoint refuses what a real one refuses', () => {
  async function signedInAuthorization() {
    const client = await TestClient.create(fixture);
    const authorization = await client.authorize();
    const challenge = await client.token(client.codeForm(authorization));
    return { client, authorization, nonce: challenge.nonce! };
  }

  const codeCases: {
    name: string;
    request: (c: Awaited<ReturnType<typeof signedInAuthorization>>) => ReturnType<TestClient['token']>;
    error: string;
  }[] = [
    {
      name: 'wrong PKCE verifier',
      request: ({ client, authorization, nonce }) =>
        client.token({ ...client.codeForm(authorization), code_verifier: 'x'.repeat(43) }, { nonce }),
      error: 'invalid_grant',
    },
    {
      name: 'redirect URI other than the one authorized',
      request: ({ client, authorization, nonce }) =>
        client.token({ ...client.codeForm(authorization), redirect_uri: 'http://127.0.0.1:1/oauth/callback' }, { nonce }),
      error: 'invalid_grant',
    },
    {
      name: 'proof for another URL',
      request: async ({ client, authorization, nonce }) =>
        client.token(client.codeForm(authorization), {
          proof: await client.proof({ htm: 'POST', htu: `${client.issuer}/revoke`, nonce }),
        }),
      error: 'invalid_dpop_proof',
    },
    {
      name: 'proof for another method',
      request: async ({ client, authorization, nonce }) =>
        client.token(client.codeForm(authorization), {
          proof: await client.proof({ htm: 'GET', htu: `${client.issuer}/token`, nonce }),
        }),
      error: 'invalid_dpop_proof',
    },
    {
      name: 'proof without a nonce after the challenge',
      request: ({ client, authorization }) => client.token(client.codeForm(authorization)),
      error: 'use_dpop_nonce',
    },
    {
      name: 'no proof at all for a DPoP-bound client',
      request: ({ client, authorization }) => client.token(client.codeForm(authorization), { proof: null }),
      error: 'invalid_grant',
    },
  ];
  for (const { name, request, error } of codeCases) {
    test(name, async () => {
      const answer = await request(await signedInAuthorization());
      assert.equal(answer.status, 400);
      assert.equal(answer.body.error, error, JSON.stringify(answer.body));
    });
  }

  test('a code is redeemed once', async () => {
    const { client, authorization, nonce } = await signedInAuthorization();
    assert.equal((await client.token(client.codeForm(authorization), { nonce })).status, 200);
    const reuse = await client.token(client.codeForm(authorization), { nonce });
    assert.equal(reuse.status, 400);
    assert.equal(reuse.body.error, 'invalid_grant');
  });

  test('a replayed proof jti is refused', async () => {
    const client = await TestClient.create(fixture);
    const { refreshToken } = await client.signIn();
    const challenge = await client.token(client.refreshForm(refreshToken));
    assert.equal(challenge.body.error, 'use_dpop_nonce');
    const proof = await client.proof({ htm: 'POST', htu: `${client.issuer}/token`, nonce: challenge.nonce! });
    const first = await client.token(client.refreshForm(refreshToken), { proof });
    assert.equal(first.status, 200, JSON.stringify(first.body));
    const replay = await client.token(client.refreshForm(String(first.body.refresh_token)), { proof });
    assert.equal(replay.status, 400);
    assert.equal(replay.body.error, 'invalid_grant');
  });
});

describe('refresh', () => {
  test('rotates the refresh token and refuses the used one, which ends the grant', async () => {
    const client = await TestClient.create(fixture);
    const { refreshToken } = await client.signIn();
    const refreshed = await client.tokenWithNonceRetry(client.refreshForm(refreshToken));
    assert.equal(refreshed.status, 200, JSON.stringify(refreshed.body));
    const rotated = String(refreshed.body.refresh_token);
    assert.notEqual(rotated, refreshToken);
    assert.deepEqual(decodeJwt(String(refreshed.body.access_token)).cnf, { jkt: client.jkt });

    const reuse = await client.tokenWithNonceRetry(client.refreshForm(refreshToken));
    assert.equal(reuse.body.error, 'invalid_grant');
    const afterReuse = await client.tokenWithNonceRetry(client.refreshForm(rotated));
    assert.equal(afterReuse.body.error, 'invalid_grant');
  });

  test('a proof made with another key than the bound one is refused', async () => {
    const client = await TestClient.create(fixture);
    const { refreshToken } = await client.signIn();
    const stranger = await TestClient.create(fixture);
    const answer = await stranger.tokenWithNonceRetry(stranger.refreshForm(refreshToken));
    assert.equal(answer.status, 400);
    assert.equal(answer.body.error, 'invalid_grant');
  });

  test('a refresh token revoked the way the program signs out is refused', async () => {
    const client = await TestClient.create(fixture);
    const { refreshToken } = await client.signIn();
    const revokeUrl = `${client.issuer}/revoke`;
    const revoked = await fetch(revokeUrl, {
      method: 'POST',
      headers: {
        'content-type': 'application/x-www-form-urlencoded',
        dpop: await client.proof({ htm: 'POST', htu: revokeUrl }),
      },
      body: new URLSearchParams({ token: refreshToken, client_id: CLIENT_ID }).toString(),
    });
    assert.equal(revoked.status, 200);
    const answer = await client.tokenWithNonceRetry(client.refreshForm(refreshToken));
    assert.equal(answer.status, 400);
    assert.equal(answer.body.error, 'invalid_grant');
  });
});
