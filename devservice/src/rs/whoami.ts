import { Router, type Request, type Response } from 'express';
import type { DpopResourceServer } from './dpop-resource-server.ts';
import { accessClaimsOf, requireDpop } from './require-dpop.ts';

export const WHOAMI_PATH = '/rs/whoami';

/** A protected endpoint that answers who the token belongs to: proves signed requests end to end. */
export function whoamiRoutes(current: () => DpopResourceServer): Router {
  const router = Router();
  const answer = (_req: Request, res: Response): void => {
    const claims = accessClaimsOf(res);
    res.json({ sub: claims.sub, scope: claims.scope ?? '', clientId: claims.client_id ?? null });
  };
  router.get(WHOAMI_PATH, requireDpop(current), answer);
  router.post(WHOAMI_PATH, requireDpop(current), answer);
  return router;
}
