// The assistant's chat endpoint: a POST answered with a stream of server-sent events, counted against the
// caller's AI allowance.
import express, { Router, type Response } from 'express';
import type { DpopResourceServer } from '../rs/dpop-resource-server.ts';
import { acceptDpop } from '../rs/require-dpop.ts';
import type { Store } from '../store/database.ts';
import type { Usage } from '../usage/usage.ts';
import { actorOf } from '../graphql/http.ts';
import { scriptedAnswer, type ChatAnswer, type ChatDelta } from './answers.ts';

export const CHAT_PATHS = ['/chat', '/stream'];

export interface ChatDelivery {
  /** Pause between writes, so that a client sees the answer grow. */
  paceMs: number;
  /** Bytes per write, cutting events and lines anywhere; 0 writes one event at a time. */
  chunkBytes: number;
  /** Lines end in CR LF instead of LF. */
  crlf: boolean;
}

/** A chat request as it arrived: what a test asserts the client sent. */
export interface ReceivedChat {
  headers: Record<string, string | string[] | undefined>;
  body: unknown;
}

const DEFAULT_DELIVERY: ChatDelivery = { paceMs: 15, chunkBytes: 0, crlf: false };
const KEEP_RECEIVED = 100;

/** Answers a test has queued (each replaces one scripted answer), how answers are delivered, what arrived. */
export class ChatScripts {
  #queued: ChatAnswer[] = [];
  #received: ReceivedChat[] = [];
  delivery: ChatDelivery = { ...DEFAULT_DELIVERY };

  queue(answer: ChatAnswer): void {
    this.#queued.push(answer);
  }

  next(): ChatAnswer | undefined {
    return this.#queued.shift();
  }

  receive(request: ReceivedChat): void {
    this.#received.push(request);
    if (this.#received.length > KEEP_RECEIVED) this.#received.shift();
  }

  get received(): readonly ReceivedChat[] {
    return this.#received;
  }

  clear(): void {
    this.#queued = [];
    this.#received = [];
    this.delivery = { ...DEFAULT_DELIVERY };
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

/** The answer's bytes in the pieces it is written in. */
export function framePieces(events: ChatDelta[], { chunkBytes, crlf }: Pick<ChatDelivery, 'chunkBytes' | 'crlf'>): Buffer[] {
  const eol = crlf ? '\r\n' : '\n';
  const frames = [...events.map((delta) => JSON.stringify({ choices: [{ delta }] })), '[DONE]'].map((data) => Buffer.from(`data: ${data}${eol}${eol}`));
  if (chunkBytes <= 0) return frames;
  const all = Buffer.concat(frames);
  const pieces: Buffer[] = [];
  for (let at = 0; at < all.length; at += chunkBytes) pieces.push(all.subarray(at, at + chunkBytes));
  return pieces;
}

async function stream(res: Response, events: ChatDelta[], delivery: ChatDelivery): Promise<void> {
  let open = true;
  res.on('close', () => (open = false));
  res.writeHead(200, { 'Content-Type': 'text/event-stream; charset=utf-8', 'Cache-Control': 'no-store', Connection: 'keep-alive' });
  const pieces = framePieces(events, delivery);
  for (const [index, piece] of pieces.entries()) {
    if (!open) return;
    res.write(piece);
    if (delivery.paceMs > 0 && index < pieces.length - 1) await new Promise((resolve) => setTimeout(resolve, delivery.paceMs));
  }
  if (open) res.end();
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
    host.scripts.receive({ headers: { ...req.headers }, body: req.body });
    const answer = host.scripts.next() ?? scriptedAnswer(requestOf(req.body));
    if (answer.status !== 200) return void res.status(answer.status).json({ error: 'error' in answer ? answer.error : 'Failed' });
    stream(res, 'events' in answer ? answer.events : [], host.scripts.delivery).catch(next);
  });
  return router;
}
