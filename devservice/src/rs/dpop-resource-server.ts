// Checks what a DPoP-protecting resource server checks (RFC 9449 sections 4.3 and 7): the DPoP-bound JWT access
// token in `Authorization: DPoP <token>` and the proof in the `DPoP` header, plus server nonces on demand.
import { createHash, randomBytes } from 'node:crypto';
import {
  calculateJwkThumbprint,
  EmbeddedJWK,
  errors as joseErrors,
  jwtVerify,
  type JWK,
  type JWTPayload,
  type JWTVerifyGetKey,
} from 'jose';

export const DPOP_ALGORITHMS = ['ES256'];
const ACCESS_TOKEN_ALGORITHMS = ['RS256', 'ES256'];

export interface ResourceServerOptions {
  issuer: string;
  audience: string;
  keys: JWTVerifyGetKey;
  /** Current time in Unix seconds; tests and the control API shift it. */
  clock?: () => number;
  /** How far a proof's `iat` may lie from now, either way. */
  iatWindowSeconds?: number;
  requireNonce?: boolean;
}

export interface ResourceRequest {
  method: string;
  /** The absolute URL the request was sent to, as the client saw it. */
  url: string;
  authorization?: string;
  dpop?: string | string[];
}

export interface AccessClaims extends JWTPayload {
  sub: string;
  scope?: string;
  client_id?: string;
  cnf: { jkt: string };
}

export type ResourceErrorCode = 'invalid_token' | 'invalid_dpop_proof' | 'use_dpop_nonce';

export type ResourceCheck =
  | { ok: true; claims: AccessClaims; dpopNonce?: string }
  | {
      ok: false;
      status: 401;
      /** Undefined when the request carried no credentials at all (RFC 6750 section 3.1). */
      error?: ResourceErrorCode;
      description: string;
      wwwAuthenticate: string;
      dpopNonce?: string;
    };

class Refusal extends Error {
  constructor(
    readonly code: ResourceErrorCode,
    description: string,
  ) {
    super(description);
  }
}

function base64urlSha256(text: string): string {
  return createHash('sha256').update(text, 'ascii').digest('base64url');
}

function withoutQueryAndFragment(url: URL): string {
  const copy = new URL(url.href);
  copy.search = '';
  copy.hash = '';
  return copy.href;
}

export class DpopResourceServer {
  readonly #issuer: string;
  readonly #audience: string;
  readonly #keys: JWTVerifyGetKey;
  readonly #iatWindow: number;
  readonly #seenJti = new Map<string, number>();
  #clock: () => number;
  #requireNonce: boolean;
  #nonce = randomBytes(24).toString('base64url');

  constructor(options: ResourceServerOptions) {
    this.#issuer = options.issuer;
    this.#audience = options.audience;
    this.#keys = options.keys;
    this.#clock = options.clock ?? (() => Math.floor(Date.now() / 1000));
    this.#iatWindow = options.iatWindowSeconds ?? 60;
    this.#requireNonce = options.requireNonce ?? true;
  }

  get currentNonce(): string {
    return this.#nonce;
  }

  set requireNonce(value: boolean) {
    this.#requireNonce = value;
  }

  set clock(clock: () => number) {
    this.#clock = clock;
  }

  /** Makes every proof that carries the old nonce fail with a fresh `use_dpop_nonce` challenge. */
  rotateNonce(): void {
    this.#nonce = randomBytes(24).toString('base64url');
  }

  async check(request: ResourceRequest): Promise<ResourceCheck> {
    if (request.authorization === undefined || request.authorization === '') {
      return {
        ok: false,
        status: 401,
        description: 'Authorization required',
        wwwAuthenticate: `DPoP algs="${DPOP_ALGORITHMS.join(' ')}"`,
      };
    }
    try {
      return await this.#verify(request);
    } catch (error) {
      if (!(error instanceof Refusal)) throw error;
      const nonce = error.code === 'use_dpop_nonce' ? this.#nonce : undefined;
      return {
        ok: false,
        status: 401,
        error: error.code,
        description: error.message,
        wwwAuthenticate: `DPoP error="${error.code}", error_description="${error.message}"`,
        ...(nonce === undefined ? {} : { dpopNonce: nonce }),
      };
    }
  }

  async #verify(request: ResourceRequest): Promise<ResourceCheck> {
    const now = this.#clock();
    const accessToken = this.#accessToken(request.authorization ?? '');
    const claims = await this.#verifyAccessToken(accessToken, now);
    const proof = await this.#verifyProof(request, accessToken, now);

    if (claims.cnf.jkt !== proof.thumbprint) {
      throw new Refusal('invalid_token', 'DPoP proof key does not match the token binding');
    }
    if (this.#requireNonce) {
      if (proof.nonce === undefined) throw new Refusal('use_dpop_nonce', 'Resource server requires nonce in DPoP proof');
      if (proof.nonce !== this.#nonce) throw new Refusal('use_dpop_nonce', 'DPoP proof nonce is not the current one');
    }
    this.#rememberJti(proof.jti, now);
    return { ok: true, claims, ...(this.#requireNonce ? { dpopNonce: this.#nonce } : {}) };
  }

  #accessToken(authorization: string): string {
    const match = /^(\S+) +(\S+)$/.exec(authorization);
    if (match === null) throw new Refusal('invalid_token', 'Malformed Authorization header');
    const [, scheme, token] = match;
    if (scheme!.toLowerCase() !== 'dpop') {
      throw new Refusal('invalid_token', 'DPoP-bound access token must use the DPoP authorization scheme');
    }
    return token!;
  }

  async #verifyAccessToken(token: string, now: number): Promise<AccessClaims> {
    let payload: JWTPayload;
    try {
      ({ payload } = await jwtVerify(token, this.#keys, {
        issuer: this.#issuer,
        audience: this.#audience,
        typ: 'at+jwt',
        algorithms: ACCESS_TOKEN_ALGORITHMS,
        currentDate: new Date(now * 1000),
        requiredClaims: ['sub', 'exp'],
      }));
    } catch (error) {
      if (error instanceof joseErrors.JWTExpired) throw new Refusal('invalid_token', 'Access token expired');
      if (error instanceof joseErrors.JOSEError) throw new Refusal('invalid_token', 'Access token is not valid');
      throw error;
    }
    const jkt = (payload.cnf as { jkt?: unknown } | undefined)?.jkt;
    if (typeof jkt !== 'string') throw new Refusal('invalid_token', 'Access token is not DPoP-bound');
    return payload as AccessClaims;
  }

  async #verifyProof(
    request: ResourceRequest,
    accessToken: string,
    now: number,
  ): Promise<{ thumbprint: string; jti: string; nonce?: string }> {
    const header = request.dpop;
    if (header === undefined || header === '') throw new Refusal('invalid_dpop_proof', 'DPoP proof missing');
    if (Array.isArray(header) || header.includes(',')) {
      throw new Refusal('invalid_dpop_proof', 'Exactly one DPoP proof is allowed');
    }
    let payload: JWTPayload;
    let jwk: JWK;
    try {
      const verified = await jwtVerify(header, EmbeddedJWK, { typ: 'dpop+jwt', algorithms: DPOP_ALGORITHMS });
      payload = verified.payload;
      jwk = verified.protectedHeader.jwk!;
    } catch (error) {
      if (error instanceof joseErrors.JOSEError) throw new Refusal('invalid_dpop_proof', 'DPoP proof signature is not valid');
      throw error;
    }
    if ('d' in jwk) throw new Refusal('invalid_dpop_proof', 'DPoP proof carries a private key');

    const { jti, iat, htm, htu, ath, nonce } = payload as Record<string, unknown>;
    if (typeof jti !== 'string' || jti === '') throw new Refusal('invalid_dpop_proof', 'DPoP proof must have a jti');
    if (typeof iat !== 'number' || Math.abs(now - iat) > this.#iatWindow) {
      throw new Refusal('invalid_dpop_proof', 'DPoP proof iat is not recent enough');
    }
    if (htm !== request.method) throw new Refusal('invalid_dpop_proof', 'DPoP proof htm mismatch');
    this.#checkHtu(htu, request.url);
    if (ath !== base64urlSha256(accessToken)) throw new Refusal('invalid_dpop_proof', 'DPoP proof ath mismatch');
    if (nonce !== undefined && typeof nonce !== 'string') {
      throw new Refusal('invalid_dpop_proof', 'DPoP proof nonce must be a string');
    }
    if (this.#seenJti.has(jti)) throw new Refusal('invalid_dpop_proof', 'DPoP proof replayed');
    return { thumbprint: await calculateJwkThumbprint(jwk), jti, ...(nonce === undefined ? {} : { nonce }) };
  }

  #checkHtu(htu: unknown, requestUrl: string): void {
    if (typeof htu !== 'string') throw new Refusal('invalid_dpop_proof', 'DPoP proof htu mismatch');
    // The claim is defined without query and fragment; a client that sends them has built it wrongly.
    if (/[?#]/.test(htu)) throw new Refusal('invalid_dpop_proof', 'DPoP proof htu must not carry a query or fragment');
    let claimed: URL;
    try {
      claimed = new URL(htu);
    } catch {
      throw new Refusal('invalid_dpop_proof', 'DPoP proof htu mismatch');
    }
    if (claimed.href !== withoutQueryAndFragment(new URL(requestUrl))) {
      throw new Refusal('invalid_dpop_proof', 'DPoP proof htu mismatch');
    }
  }

  #rememberJti(jti: string, now: number): void {
    for (const [seen, expiresAt] of this.#seenJti) {
      if (expiresAt <= now) this.#seenJti.delete(seen);
    }
    // A proof outside the iat window is refused anyway, so its jti need not be kept longer.
    this.#seenJti.set(jti, now + 2 * this.#iatWindow + 1);
  }
}
