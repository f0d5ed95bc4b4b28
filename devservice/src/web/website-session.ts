// The web site's own sign-in, as far as the completion page uses it: whether the browser is signed in to the web
// site, and a single sign-on that ends with the test account's e-mail and password.
import { randomBytes } from 'node:crypto';
import express, { Router, type Request, type Response } from 'express';
import { formOf } from '../http/form-body.ts';
import { PAGE_SECURITY_POLICY } from '../http/html.ts';
import type { AccountDirectory } from '../idp/accounts.ts';
import { signInPage } from '../idp/views.ts';

export const SESSION_PATH = '/api/auth/session';
export const SSO_PATH = '/api/auth/sso';
export const SSO_LOGIN_PATH = '/api/auth/sso/login';
const COOKIE = 'velkora_web_session';

/** A path of this site: "/" and then neither "/" nor "\" (either would name another host), no control characters. */
export function sitePath(value: unknown): value is string {
  return typeof value === 'string' && /^\/(?![/\\])/.test(value) && !/[\u0000-\u001f\u007f]/.test(value);
}

function cookieOf(req: Request): string | undefined {
  for (const part of (req.headers.cookie ?? '').split(';')) {
    const [name, ...value] = part.trim().split('=');
    if (name === COOKIE) return value.join('=');
  }
  return undefined;
}

/** The web site's signed-in browsers (by session cookie); `clear` forgets them all. */
export class WebsiteSessions {
  readonly #subjects = new Map<string, string>();

  open(sub: string): string {
    const id = randomBytes(24).toString('base64url');
    this.#subjects.set(id, sub);
    return id;
  }

  subjectOf(req: Request): string | undefined {
    const id = cookieOf(req);
    return id === undefined ? undefined : this.#subjects.get(id);
  }

  clear(): void {
    this.#subjects.clear();
  }
}

export function websiteSessionRoutes(sessions: WebsiteSessions, accounts: AccountDirectory): Router {
  const router = Router();
  const json = express.json();
  const page = (res: Response) => res.set({ 'Cache-Control': 'no-store', 'Content-Security-Policy': PAGE_SECURITY_POLICY }).type('html');

  router.get(SESSION_PATH, (req, res) => {
    res.set('Cache-Control', 'no-store').json({ authenticated: sessions.subjectOf(req) !== undefined });
  });

  router.post(SSO_PATH, json, (req, res) => {
    const redirect = (req.body as { redirect?: unknown } | undefined)?.redirect;
    if (!sitePath(redirect)) return void res.status(400).json({ error: 'redirect must be a path of this site' });
    const url = new URL(SSO_LOGIN_PATH, `${req.protocol}://${req.headers.host}`);
    url.searchParams.set('redirect', redirect);
    res.set('Cache-Control', 'no-store').json({ authorizationUrl: url.href });
  });

  router.get(SSO_LOGIN_PATH, (req, res) => {
    const redirect = req.query.redirect;
    if (!sitePath(redirect)) return void res.status(400).type('text/plain').send('redirect must be a path of this site');
    page(res).send(signInPage(SSO_LOGIN_PATH, { carry: { redirect } }));
  });

  router.post(SSO_LOGIN_PATH, (req, res) => {
    const form = formOf(res);
    const redirect = form?.get('redirect');
    if (!sitePath(redirect)) return void res.status(400).type('text/plain').send('redirect must be a path of this site');
    const login = form?.get('login') ?? '';
    const account = accounts.authenticate(login, form?.get('password') ?? '');
    if (account === undefined) {
      return void page(res).status(401).send(signInPage(SSO_LOGIN_PATH, { login, failed: true, carry: { redirect } }));
    }
    res.cookie(COOKIE, sessions.open(account.sub), { httpOnly: true, secure: req.secure, sameSite: 'lax', path: '/' });
    res.redirect(303, redirect);
  });

  return router;
}
