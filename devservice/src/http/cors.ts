import type { NextFunction, Request, Response } from 'express';

const ALLOWED_HEADERS = 'apollo-require-preflight, authorization, content-type, dpop, x-api-key';
const EXPOSED_HEADERS = 'DPoP-Nonce, WWW-Authenticate';

/** CORS for the web view of the program (Origin app://localhost), exposing the headers the DPoP retry reads. */
export function corsFor(origins: readonly string[]) {
  return (req: Request, res: Response, next: NextFunction): void => {
    const origin = req.headers.origin;
    res.vary('Origin');
    if (origin === undefined || !origins.includes(origin)) return next();
    res.set('Access-Control-Allow-Origin', origin);
    res.set('Access-Control-Expose-Headers', EXPOSED_HEADERS);
    if (req.method === 'OPTIONS' && req.headers['access-control-request-method'] !== undefined) {
      res.set('Access-Control-Allow-Methods', 'GET, POST, PUT, OPTIONS');
      res.set('Access-Control-Allow-Headers', ALLOWED_HEADERS);
      res.set('Access-Control-Max-Age', '600');
      res.status(204).end();
      return;
    }
    next();
  };
}
