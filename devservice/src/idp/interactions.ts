// Login and consent pages of the provider: plain HTML forms, so that a scripted browser can complete them.
import { Router, type NextFunction, type Request, type Response } from 'express';
import type { InteractionResults } from 'oidc-provider';
import { formOf } from '../http/form-body.ts';
import { PAGE_SECURITY_POLICY } from '../http/html.ts';
import type { AccountDirectory } from './accounts.ts';
import type { IdentityProvider } from './provider.ts';
import { consentPage, loginPage } from './views.ts';

type Handler = (req: Request, res: Response) => Promise<void>;

function badRequest(message: string): Error {
  return Object.assign(new Error(message), { status: 400 });
}

export function interactionRoutes(current: () => IdentityProvider, accounts: AccountDirectory): Router {
  const router = Router();
  const route =
    (handler: Handler) =>
    (req: Request, res: Response, next: NextFunction): void => {
      res.set('Cache-Control', 'no-store');
      res.set('Content-Security-Policy', PAGE_SECURITY_POLICY);
      handler(req, res).catch(next);
    };

  // The interaction cookie names the interaction; the uid in the path must be that one.
  async function details(req: Request, res: Response) {
    const found = await current().provider.interactionDetails(req, res);
    if (found.uid !== req.params.uid) throw badRequest('interaction mismatch');
    return found;
  }

  async function finish(req: Request, res: Response, result: InteractionResults, merge: boolean): Promise<void> {
    await current().provider.interactionFinished(req, res, result, { mergeWithLastSubmission: merge });
  }

  router.get(
    '/interaction/:uid',
    route(async (req, res) => {
      const { uid, prompt, params } = await details(req, res);
      if (prompt.name === 'login') {
        res.type('html').send(loginPage(uid, {}));
        return;
      }
      const scopes = String(params.scope ?? '').split(' ').filter(Boolean);
      res.type('html').send(consentPage(uid, String(params.client_id), scopes));
    }),
  );

  router.post(
    '/interaction/:uid/login',
    route(async (req, res) => {
      const { uid, prompt } = await details(req, res);
      if (prompt.name !== 'login') throw badRequest('not a login prompt');
      const form = formOf(res);
      const login = form?.get('login') ?? '';
      const account = accounts.authenticate(login, form?.get('password') ?? '');
      if (account === undefined) {
        res.status(401).type('html').send(loginPage(uid, { login, failed: true }));
        return;
      }
      await finish(req, res, { login: { accountId: account.sub } }, false);
    }),
  );

  router.post(
    '/interaction/:uid/confirm',
    route(async (req, res) => {
      const interaction = await details(req, res);
      const { prompt, params, session, grantId } = interaction;
      if (prompt.name !== 'consent' || session === undefined) {
        throw badRequest('not a consent prompt');
      }
      const { Grant } = current().provider;
      const grant =
        (grantId === undefined ? undefined : await Grant.find(grantId)) ??
        new Grant({ accountId: session.accountId, clientId: String(params.client_id) });
      const missing = prompt.details as {
        missingOIDCScope?: string[];
        missingOIDCClaims?: string[];
        missingResourceScopes?: Record<string, string[]>;
      };
      if (missing.missingOIDCScope) grant.addOIDCScope(missing.missingOIDCScope.join(' '));
      if (missing.missingOIDCClaims) grant.addOIDCClaims(missing.missingOIDCClaims);
      for (const [indicator, scopes] of Object.entries(missing.missingResourceScopes ?? {})) {
        grant.addResourceScope(indicator, scopes.join(' '));
      }
      const savedGrantId = await grant.save();
      await finish(req, res, { consent: grantId === undefined ? { grantId: savedGrantId } : {} }, true);
    }),
  );

  router.post(
    '/interaction/:uid/abort',
    route(async (req, res) => {
      await details(req, res);
      await finish(req, res, { error: 'access_denied', error_description: 'End-User aborted interaction' }, false);
    }),
  );

  return router;
}
