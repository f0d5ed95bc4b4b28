// The assistant's chat endpoint: a POST answered with a stream of server-sent events, counted against the
// caller's AI allowance.
import express, { Router, type Response } from 'express';
import type { DpopResourceServer } from '../rs/dpop-resource-server.ts';
import { acceptDpop } from '../rs/require-dpop.ts';
import type { Store } from '../store/database.ts';
import type { Usage } from '../usage/usage.ts';
import { actorOf } from '../graphql/http.ts';
import { scriptedAnswer, type ChatDelta } from './answers.ts';

export const CHAT_PATHS = ['/chat', '/stream'];

/** Answers a test has queued; each replaces one scripted answer. */
export class ChatScripts {
  #queued: ChatDelta[][] = [];
  /** Pause between events, so that a client sees the answer grow. */
  paceMs = 15;

  queue(events: ChatDelta[]): void {
    this.#queued.push(events);
  }

  next(): ChatDelta[] | undefined {
    return this.#queued.shift();
  }

  clear(): void {
    this.#queued = [];
    this.paceMs = 15;
  }
}

export interface ChatHost {
  store(): Store;
  usage(): Usage;
  resourceServer(): DpopResourceServer;
  scripts: ChatScripts;
}

function requestOf(body: unknown): { prompt: string; components: string[] } {
  const record = typeof body === 'object' && body !== null ? (body as Record<string, unknown>) : {};
  const components = Array.isArray(record.components) ? record.components.filter((c): c is string => typeof c === 'string') : [];
  return { prompt: typeof record.prompt === 'string' ? record.prompt : '', components };
}

const frame = (data: string): string => `data: ${data}\n\n`;

async function stream(res: Response, events: ChatDelta[], paceMs: number): Promise<void> {
  let open = true;
  res.on('close', () => (open = false));
  res.writeHead(200, { 'Content-Type': 'text/event-stream; charset=utf-8', 'Cache-Control': 'no-store', Connection: 'keep-alive' });
  for (const delta of events) {
    if (!open) return;
    res.write(frame(JSON.stringify({ choices: [{ delta }] })));
    if (paceMs > 0) await new Promise((resolve) => setTimeout(resolve, paceMs));
  }
  if (open) res.end(frame('[DONE]'));
}

export function chatRoutes(host: ChatHost): Router {
  const router = Router();
  router.post(CHAT_PATHS, express.json({ limit: '5mb' }), acceptDpop(host.resourceServer), (req, res, next) => {
    const actor = actorOf(req, res);
    const subject = actor.userId ?? actor.deviceId;
    if (subject === null) return void res.status(401).json({ error: 'Not authorized' });
    const plan = actor.userId === null ? null : (host.store().users.get(actor.userId)?.servicePlan ?? null);
    if (!host.usage().summary(subject, plan).limits.canUse) return void res.status(429).json({ error: 'Usage limit exceeded' });
    host.usage().record(subject);
    const request = requestOf(req.body);
    stream(res, host.scripts.next() ?? scriptedAnswer(request), host.scripts.paceMs).catch(next);
  });
  return router;
}
