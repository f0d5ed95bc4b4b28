import type { NextFunction, Request, Response } from 'express';
import type { AccessClaims, DpopResourceServer } from './dpop-resource-server.ts';

export function accessClaimsOf(res: Response): AccessClaims {
  return res.locals.accessClaims as AccessClaims;
}

/** Lets a request through only with a valid DPoP-bound token and proof; answers 401 like a real resource server. */
export function requireDpop(current: () => DpopResourceServer) {
  return (req: Request, res: Response, next: NextFunction): void => {
    current()
      .check({
        method: req.method,
        url: `${req.protocol}://${req.headers.host}${req.originalUrl}`,
        authorization: req.headers.authorization,
        dpop: req.headers.dpop,
      })
      .then((result) => {
        if (result.dpopNonce !== undefined) res.set('DPoP-Nonce', result.dpopNonce);
        res.set('Cache-Control', 'no-store');
        if (!result.ok) {
          res.set('WWW-Authenticate', result.wwwAuthenticate);
          res.status(result.status).json({ error: result.error ?? 'unauthorized', error_description: result.description });
          return;
        }
        res.locals.accessClaims = result.claims;
        next();
      })
      .catch(next);
  };
}

/** Like `requireDpop` for a request that carries `Authorization`; one without it goes on as anonymous. */
export function acceptDpop(current: () => DpopResourceServer) {
  const check = requireDpop(current);
  return (req: Request, res: Response, next: NextFunction): void => {
    if (req.headers.authorization === undefined || req.headers.authorization === '') return next();
    check(req, res, next);
  };
}

export function optionalAccessClaims(res: Response): AccessClaims | undefined {
  return res.locals.accessClaims as AccessClaims | undefined;
}
