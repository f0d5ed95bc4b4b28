// A devservice on ephemeral loopback ports and a small native-like client that speaks to it as the program does.
import { createHash, randomBytes, randomUUID } from 'node:crypto';
import http from 'node:http';
import type { AddressInfo } from 'node:net';
import {
  calculateJwkThumbprint,
  createLocalJWKSet,
  exportJWK,
  generateKeyPair,
  SignJWT,
  type CryptoKey,
  type JWK,
} from 'jose';
import { ScriptedBrowser, type Visit } from '../../src/browser/scripted-browser.ts';
import { TEST_ACCOUNTS } from '../../src/idp/accounts.ts';
import { CLIENT_ID } from '../../src/idp/provider.ts';
import { controlApp } from '../../src/control/control-api.ts';
import { DevService } from '../../src/service.ts';

export const PASSWORD = randomBytes(9).toString('base64url');
export const ACCOUNT = TEST_ACCOUNTS[0]!;

async function listen(server: http.Server): Promise<string> {
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  return `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
}

function close(server: http.Server): Promise<void> {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(() => resolve()));
}

export interface Fixture {
  service: DevService;
  origin: string;
  controlOrigin: string;
  stop(): Promise<void>;
}

export async function startDevService(): Promise<Fixture> {
  const product = http.createServer();
  const control = http.createServer();
  const origin = await listen(product);
  const controlOrigin = await listen(control);
  const service = await DevService.create({ apiOrigin: origin, updateOrigin: origin, password: PASSWORD });
  product.on('request', service.productApp);
  product.on('upgrade', (req, socket, head) => service.handleUpgrade(req, socket, head));
  control.on('request', controlApp(service));
  const stop = async (): Promise<void> => {
    service.close();
    await Promise.all([close(product), close(control)]);
  };
  return { service, origin, controlOrigin, stop };
}

export interface ProofClaims {
  htm: string;
  htu: string;
  nonce?: string;
  accessToken?: string;
  iat?: number;
  jti?: string;
}

export interface TokenAnswer {
  status: number;
  body: Record<string, unknown>;
  nonce: string | null;
}

export interface Authorization {
  code: string;
  state: string;
  iss: string | null;
  redirectUri: string;
  verifier: string;
  oidcNonce: string;
  visit: Visit;
}

function b64urlSha256(text: string): string {
  return createHash('sha256').update(text).digest('base64url');
}

export class TestClient {
  readonly issuer: string;
  readonly #fixture: Fixture;
  readonly privateKey: CryptoKey;
  readonly jwk: JWK;
  readonly jkt: string;

  private constructor(fixture: Fixture, privateKey: CryptoKey, jwk: JWK, jkt: string) {
    this.#fixture = fixture;
    this.issuer = fixture.service.issuer;
    this.privateKey = privateKey;
    this.jwk = jwk;
    this.jkt = jkt;
  }

  static async create(fixture: Fixture): Promise<TestClient> {
    const { privateKey, publicKey } = await generateKeyPair('ES256');
    const jwk = await exportJWK(publicKey);
    return new TestClient(fixture, privateKey, jwk, await calculateJwkThumbprint(jwk));
  }

  proof(claims: ProofClaims): Promise<string> {
    return new SignJWT({
      htm: claims.htm,
      htu: claims.htu,
      jti: claims.jti ?? randomUUID(),
      ...(claims.nonce === undefined ? {} : { nonce: claims.nonce }),
      ...(claims.accessToken === undefined ? {} : { ath: b64urlSha256(claims.accessToken) }),
    })
      .setProtectedHeader({ alg: 'ES256', typ: 'dpop+jwt', jwk: this.jwk })
      .setIssuedAt(claims.iat ?? Math.floor(Date.now() / 1000))
      .sign(this.privateKey);
  }

  /** The authorization request the program builds; the scripted browser completes it. */
  async authorize(
    overrides: Record<string, string | null> = {},
    fill: Record<string, string> = { login: ACCOUNT.login, password: PASSWORD },
  ): Promise<Authorization & { callback: URL | undefined }> {
    let callback: URL | undefined;
    const listener = http.createServer((req, res) => {
      callback = new URL(req.url ?? '/', 'http://127.0.0.1');
      res.writeHead(303, { location: `${this.#fixture.origin}/desktop/auth/complete` }).end();
    });
    const redirectUri = `${await listen(listener)}/oauth/callback`;
    const verifier = randomBytes(32).toString('base64url');
    const oidcNonce = randomBytes(16).toString('base64url');
    const params: Record<string, string | null> = {
      response_type: 'code',
      client_id: CLIENT_ID,
      state: randomBytes(16).toString('base64url'),
      code_challenge: b64urlSha256(verifier),
      code_challenge_method: 'S256',
      redirect_uri: redirectUri,
      scope: 'openid offline_access graphql chat',
      dpop_jkt: this.jkt,
      client_version: '1.14.5',
      prompt: 'consent',
      nonce: oidcNonce,
      ...overrides,
    };
    const url = new URL(`${this.issuer}/auth`);
    for (const [name, value] of Object.entries(params)) if (value !== null) url.searchParams.append(name, value);
    try {
      const visit = await new ScriptedBrowser({ fill }).open(url.href);
      return {
        code: callback?.searchParams.get('code') ?? '',
        state: callback?.searchParams.get('state') ?? '',
        iss: callback?.searchParams.get('iss') ?? null,
        redirectUri,
        verifier,
        oidcNonce,
        visit,
        callback,
      };
    } finally {
      await close(listener);
    }
  }

  /** One token request with a proof (none when `proof` is null). */
  async token(form: Record<string, string>, options: { nonce?: string; proof?: string | null } = {}): Promise<TokenAnswer> {
    const htu = `${this.issuer}/token`;
    const proof = options.proof === undefined ? await this.proof({ htm: 'POST', htu, nonce: options.nonce }) : options.proof;
    const response = await fetch(htu, {
      method: 'POST',
      headers: {
        accept: 'application/json',
        'content-type': 'application/x-www-form-urlencoded',
        'x-velkora-client-id': CLIENT_ID,
        'x-velkora-client-version': '1.14.5',
        ...(proof === null ? {} : { dpop: proof }),
      },
      body: new URLSearchParams(form).toString(),
    });
    return { status: response.status, body: (await response.json()) as Record<string, unknown>, nonce: response.headers.get('dpop-nonce') };
  }

  /** A token request with the one nonce retry of the program. */
  async tokenWithNonceRetry(form: Record<string, string>): Promise<TokenAnswer> {
    const first = await this.token(form);
    if (first.status === 200 || first.nonce === null) return first;
    return this.token(form, { nonce: first.nonce });
  }

  codeForm(authorization: Authorization): Record<string, string> {
    return {
      grant_type: 'authorization_code',
      code: authorization.code,
      code_verifier: authorization.verifier,
      client_id: CLIENT_ID,
      redirect_uri: authorization.redirectUri,
      client_version: '1.14.5',
    };
  }

  refreshForm(refreshToken: string): Record<string, string> {
    return { grant_type: 'refresh_token', refresh_token: refreshToken, client_id: CLIENT_ID, client_version: '1.14.5' };
  }

  /** Signs in all the way: browser flow and code exchange. */
  async signIn(login: string = ACCOUNT.login): Promise<{ accessToken: string; refreshToken: string; idToken: string; nonce: string | null }> {
    const authorization = await this.authorize({}, { login, password: PASSWORD });
    const answer = await this.tokenWithNonceRetry(this.codeForm(authorization));
    if (answer.status !== 200) throw new Error(`sign-in failed: ${JSON.stringify(answer.body)}`);
    return {
      accessToken: String(answer.body.access_token),
      refreshToken: String(answer.body.refresh_token),
      idToken: String(answer.body.id_token),
      nonce: answer.nonce,
    };
  }

  jwks() {
    return fetch(`${this.issuer}/jwks`)
      .then((r) => r.json())
      .then((set) => createLocalJWKSet(set as { keys: JWK[] }));
  }
}
