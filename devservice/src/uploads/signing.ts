// Signed addresses for uploads, private downloads and exports: an expiry and an HMAC over method, path and expiry,
// keyed by a secret made at each start.
import { createHmac, randomBytes, timingSafeEqual } from 'node:crypto';

export class UrlSigner {
  readonly #secret = randomBytes(32);
  readonly #clock: () => number;

  constructor(clock: () => number = () => Date.now()) {
    this.#clock = clock;
  }

  #mac(method: string, path: string, expires: string): Buffer {
    return createHmac('sha256', this.#secret).update(`${method}\n${path}\n${expires}`).digest();
  }

  /** The query string (without "?") that lets `method` on `path` through for `ttlSeconds`. */
  sign(method: string, path: string, ttlSeconds: number): string {
    const expires = String(Math.floor(this.#clock() / 1000) + ttlSeconds);
    const signature = this.#mac(method, path, expires).toString('base64url');
    return new URLSearchParams({ expires, signature }).toString();
  }

  verify(method: string, path: string, query: URLSearchParams): boolean {
    const expires = query.get('expires');
    const signature = query.get('signature');
    if (expires === null || signature === null || !/^\d+$/.test(expires)) return false;
    if (Number(expires) < Math.floor(this.#clock() / 1000)) return false;
    const given = Buffer.from(signature, 'base64url');
    const wanted = this.#mac(method, path, expires);
    return given.length === wanted.length && timingSafeEqual(given, wanted);
  }
}
