// The realtime socket: graphql-transport-ws over `ws`, admitted by a ticket in the connection's init payload.
// The transport is bound by hand (graphql-ws `makeServer`) so that tests can withhold pongs and close sockets.
import type { IncomingMessage } from 'node:http';
import type { Duplex } from 'node:stream';
import type { GraphQLSchema } from 'graphql';
import { CloseCode, handleProtocols, makeServer, MessageType, stringifyMessage } from 'graphql-ws';
import { WebSocketServer, type WebSocket } from 'ws';
import type { Actor } from '../access/roles.ts';
import type { RequestContext } from '../graphql/context.ts';
import type { Tickets } from './tickets.ts';

export const REALTIME_PATH = '/realtime';
/** Close code for a connection past its `expiresAt`; not fatal, so the client comes back with a new ticket. */
export const EXPIRED_CLOSE_CODE = 4000;
const EXPIRY_GRACE_MS = 5_000;

interface Extra {
  request: IncomingMessage;
  actor: Actor | null;
}

export interface RealtimeOptions {
  schema: GraphQLSchema;
  tickets: Tickets;
  context: (actor: Actor) => RequestContext;
}

export interface RealtimeSettings {
  /** How long an acknowledged connection is honoured. */
  connectionTtlMs: number;
  /** While false, pings from clients go unanswered. */
  answerPings: boolean;
}

export const DEFAULT_REALTIME_SETTINGS: RealtimeSettings = { connectionTtlMs: 10 * 60_000, answerPings: true };

export class RealtimeServer {
  readonly #wss = new WebSocketServer({ noServer: true, handleProtocols });
  readonly #sockets = new Map<WebSocket, Extra>();
  readonly settings: RealtimeSettings = { ...DEFAULT_REALTIME_SETTINGS };
  #dropNext = 0;

  constructor(options: RealtimeOptions) {
    const server = makeServer<Record<string, unknown> | undefined, Extra>({
      schema: options.schema,
      context: (ctx) => options.context(ctx.extra.actor!),
      onConnect: (ctx) => {
        const actor = options.tickets.redeem(ctx.connectionParams?.id, ctx.connectionParams?.ticket);
        if (actor === null) return false;
        ctx.extra.actor = actor;
        return { expiresAt: new Date(Date.now() + this.settings.connectionTtlMs).toISOString() };
      },
    });
    this.#wss.on('connection', (socket: WebSocket, request: IncomingMessage) => {
      const extra: Extra = { request, actor: null };
      this.#sockets.set(socket, extra);
      const expiry = setTimeout(() => socket.close(EXPIRED_CLOSE_CODE, 'Connection expired'), this.settings.connectionTtlMs + EXPIRY_GRACE_MS);
      const closed = server.opened(
        {
          protocol: socket.protocol,
          send: (data) =>
            new Promise<void>((resolve, reject) => {
              if (socket.readyState !== socket.OPEN) return resolve();
              socket.send(data, (error) => (error ? reject(error) : resolve()));
            }),
          close: (code, reason) => socket.close(code, reason),
          onMessage: (handle) =>
            socket.on('message', (data) => {
              handle(String(data)).catch(() => socket.close(CloseCode.InternalServerError, 'Internal server error'));
            }),
          onPing: async (payload) => {
            if (!this.settings.answerPings) return;
            await new Promise<void>((resolve) => socket.send(stringifyMessage(payload ? { type: MessageType.Pong, payload } : { type: MessageType.Pong }), () => resolve()));
          },
        },
        extra,
      );
      socket.once('close', (code, reason) => {
        clearTimeout(expiry);
        this.#sockets.delete(socket);
        void closed(code, String(reason));
      });
      socket.on('error', () => socket.terminate());
    });
  }

  /** Takes an HTTP upgrade for the realtime path; anything else is not ours and is refused. */
  handleUpgrade(request: IncomingMessage, socket: Duplex, head: Buffer): void {
    const path = new URL(request.url ?? '/', 'http://localhost').pathname;
    if (path !== REALTIME_PATH) {
      socket.end('HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\n');
      return;
    }
    if (this.#dropNext > 0) {
      this.#dropNext--;
      socket.destroy();
      return;
    }
    this.#wss.handleUpgrade(request, socket, head, (ws) => this.#wss.emit('connection', ws, request));
  }

  /** The next `count` connection attempts are cut before the socket opens. */
  dropNext(count: number): void {
    this.#dropNext += count;
  }

  /** Closes every acknowledged socket (of one user, when given) with `code`; answers how many. */
  close(code: number, reason: string, userId?: string): number {
    let closed = 0;
    for (const [socket, extra] of this.#sockets) {
      if (userId !== undefined && extra.actor?.userId !== userId) continue;
      closed++;
      if (code === 1006) socket.terminate();
      else socket.close(code, reason);
    }
    return closed;
  }

  get connections(): { userId: string | null; deviceId: string | null }[] {
    return [...this.#sockets.values()].filter((extra) => extra.actor !== null).map((extra) => ({ ...extra.actor! }));
  }

  reset(): void {
    Object.assign(this.settings, DEFAULT_REALTIME_SETTINGS);
    this.#dropNext = 0;
    this.close(1001, 'Going away');
  }

  stop(): void {
    for (const socket of this.#sockets.keys()) socket.terminate();
    this.#wss.close();
  }
}
