// The tests' handle on the stand-in. Served on its own loopback listener, never on the product hosts.
import express, { type Express, type NextFunction, type Request, type Response } from 'express';
import type { ForcedTokenAnswer } from '../idp/forced-token-answers.ts';
import type { ProviderSettings } from '../idp/provider.ts';
import type { DevService, ResourceServerSettings } from '../service.ts';
import type { Fault } from './faults.ts';
import { ControlError, serviceControl } from './service-control.ts';

const PACKAGE_LIMIT = '512mb';

class BadRequest extends Error {}

function requireObject(body: unknown): Record<string, unknown> {
  if (typeof body !== 'object' || body === null || Array.isArray(body)) throw new BadRequest('expected a JSON object');
  return body as Record<string, unknown>;
}

function optional<T>(body: Record<string, unknown>, key: string, type: string, allowed?: readonly T[]): T | undefined {
  const value = body[key];
  if (value === undefined) return undefined;
  if (typeof value !== type || (allowed !== undefined && !allowed.includes(value as T))) {
    throw new BadRequest(`invalid ${key}`);
  }
  return value as T;
}

function providerSettings(body: Record<string, unknown>): Partial<ProviderSettings> {
  const algs = ['ES256', 'RS256'] as const;
  const settings: Partial<ProviderSettings> = {};
  const idTokenAlg = optional(body, 'idTokenAlg', 'string', algs);
  const accessTokenAlg = optional(body, 'accessTokenAlg', 'string', algs);
  const accessTokenTtl = optional<number>(body, 'accessTokenTtl', 'number');
  if (idTokenAlg !== undefined) settings.idTokenAlg = idTokenAlg;
  if (accessTokenAlg !== undefined) settings.accessTokenAlg = accessTokenAlg;
  if (accessTokenTtl !== undefined) {
    if (!Number.isInteger(accessTokenTtl) || accessTokenTtl < 1) throw new BadRequest('invalid accessTokenTtl');
    settings.accessTokenTtl = accessTokenTtl;
  }
  return settings;
}

function tokenAnswer(body: Record<string, unknown>): ForcedTokenAnswer {
  const error = optional<string>(body, 'error', 'string');
  if (error === undefined || error === '') throw new BadRequest('error is required');
  const answer: ForcedTokenAnswer = { error };
  const description = optional<string>(body, 'errorDescription', 'string');
  const status = optional<number>(body, 'status', 'number');
  const withNonce = optional<boolean>(body, 'withNonce', 'boolean');
  const grantType = optional<string>(body, 'grantType', 'string');
  if (description !== undefined) answer.errorDescription = description;
  if (status !== undefined) {
    if (!Number.isInteger(status) || status < 400 || status > 599) throw new BadRequest('invalid status');
    answer.status = status;
  }
  if (withNonce !== undefined) answer.withNonce = withNonce;
  if (grantType !== undefined) answer.grantType = grantType;
  return answer;
}

function fault(body: Record<string, unknown>): Fault {
  const mode = optional(body, 'mode', 'string', ['drop', 'delay', 'status'] as const);
  const path = optional<string>(body, 'path', 'string');
  if (mode === undefined || path === undefined || !path.startsWith('/')) throw new BadRequest('mode and path are required');
  const host = optional<string>(body, 'host', 'string');
  const times = optional<number>(body, 'times', 'number');
  if (times !== undefined && (!Number.isInteger(times) || times < 1)) throw new BadRequest('times must be at least 1');
  const where = { path, ...(host === undefined ? {} : { host }), ...(times === undefined ? {} : { times }) };
  switch (mode) {
    case 'drop':
      return { mode, ...where };
    case 'delay': {
      const ms = optional<number>(body, 'ms', 'number');
      if (ms === undefined || ms < 0 || ms > 120_000) throw new BadRequest('delay needs ms (0 to 120000)');
      return { mode, ...where, ms };
    }
    case 'status': {
      const status = optional<number>(body, 'status', 'number');
      if (status === undefined || !Number.isInteger(status) || status < 100 || status > 599) {
        throw new BadRequest('status fault needs a status');
      }
      return { mode, ...where, status };
    }
  }
}

function resourceServerSettings(body: Record<string, unknown>): ResourceServerSettings {
  const settings: ResourceServerSettings = {};
  const requireNonce = optional<boolean>(body, 'requireNonce', 'boolean');
  const rotateNonce = optional<boolean>(body, 'rotateNonce', 'boolean');
  const clockOffsetSeconds = optional<number>(body, 'clockOffsetSeconds', 'number');
  if (requireNonce !== undefined) settings.requireNonce = requireNonce;
  if (rotateNonce !== undefined) settings.rotateNonce = rotateNonce;
  if (clockOffsetSeconds !== undefined) settings.clockOffsetSeconds = clockOffsetSeconds;
  return settings;
}

export function controlApp(service: DevService): Express {
  const app = express();
  app.disable('x-powered-by');
  const json = express.json();
  const control = express.Router();

  control.get('/health', (_req, res) => {
    res.json({ ok: true, issuer: service.issuer });
  });

  control.get('/accounts', (_req, res) => {
    res.json({ accounts: service.accounts.all.map(({ login, sub }) => ({ login, sub })) });
  });

  control.post('/reset', json, (req, res) => {
    service.reset(providerSettings(requireObject(req.body ?? {})));
    res.json({ issuer: service.issuer, settings: service.identityProvider.settings });
  });

  control.post('/token-answers', json, (req, res) => {
    service.tokenAnswers.push(tokenAnswer(requireObject(req.body)));
    res.status(204).end();
  });

  control.post('/faults', json, (req, res) => {
    service.faults.add(fault(requireObject(req.body)));
    res.status(204).end();
  });

  control.delete('/faults', (_req, res) => {
    service.faults.clear();
    res.status(204).end();
  });

  control.post('/resource-server', json, (req, res) => {
    service.configureResourceServer(resourceServerSettings(requireObject(req.body)));
    res.json({ nonce: service.resourceServer.currentNonce });
  });

  control.put('/update/manifest', json, (req, res) => {
    service.updates.setManifest(requireObject(req.body));
    res.status(204).end();
  });

  control.delete('/update/manifest', (_req, res) => {
    service.updates.setManifest(null);
    res.status(204).end();
  });

  control.put('/update/packages/:name', express.raw({ type: () => true, limit: PACKAGE_LIMIT }), (req, res) => {
    let path: string;
    try {
      path = service.updates.putPackage(String(req.params.name), req.body as Buffer);
    } catch (error) {
      throw new BadRequest((error as Error).message);
    }
    res.json({ url: `${service.updateOrigin}${path}` });
  });

  control.put('/open-data/:name', json, (req, res) => {
    const body = requireObject(req.body);
    const type = optional<string>(body, 'type', 'string');
    const text = optional<string>(body, 'body', 'string');
    if (type === undefined || text === undefined) throw new BadRequest('type and body are required');
    let path: string;
    try {
      path = service.openData.publish(String(req.params.name), type, Buffer.from(text));
    } catch (error) {
      throw new BadRequest((error as Error).message);
    }
    res.json({ path });
  });

  control.get('/requests', (req, res) => {
    const path = typeof req.query.path === 'string' ? req.query.path : undefined;
    const since = typeof req.query.since === 'string' ? Number(req.query.since) : undefined;
    res.json({ requests: service.requests.list({ path, since }) });
  });

  control.delete('/requests', (_req, res) => {
    service.requests.clear();
    res.status(204).end();
  });

  control.use(serviceControl(service));
  app.use('/__control', control);
  app.use((_req, res) => {
    res.status(404).json({ error: 'no such control endpoint' });
  });
  app.use((error: Error & { status?: number }, _req: Request, res: Response, _next: NextFunction) => {
    const status = error instanceof BadRequest || error instanceof ControlError ? 400 : (error.status ?? 500);
    res.status(status).json({ error: error.message });
  });
  return app;
}
