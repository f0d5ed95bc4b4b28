// The realtime transport: one graphql-transport-ws socket per page, admitted by a short-lived ticket.
import { ApolloLink, type FetchResult, type Observable, type Operation } from "@apollo/client";
import { GraphQLWsLink } from "@apollo/client/link/subscriptions";
import { createClient, type Client } from "graphql-ws";
import { createTicketedWebSocketClass, type NativeWebSocketClass } from "./ticketedWebSocket";

const SESSION_ENDED = "Realtime session ended";
export const AUTHENTICATION_FAILED = "Realtime authentication failed";

const ACK_TIMEOUT_MS = 15_000;
const PING_INTERVAL_MS = 60_000;
const PONG_TIMEOUT_MS = 15_000;
const EXPIRY_MARGIN_MS = 1_000;

interface Ticket {
  endpoint: string;
  id: string;
  ticket: string;
}

export interface RealtimeOptions {
  /** The GraphQL endpoint: the ticket address is resolved against it and it names the host of local sockets. */
  endpoint: string;
  fetch: (url: string, init: { method: string; headers: Record<string, string> }) => Promise<Response>;
  deviceId: () => string | null;
  webSocket?: NativeWebSocketClass;
}

/** Retry n waits 1, 2, 4, 8, 16 and then 30 seconds. */
export function retryDelayMs(retries: number): number {
  return Math.min(1000 * 2 ** Math.min(retries, 5), 30_000);
}

/** A ticket's socket address; a local one is reached on the GraphQL endpoint's host, keeping its port. */
export function socketUrl(ticketEndpoint: string, graphqlEndpoint: string): string {
  const url = new URL(ticketEndpoint);
  if (url.hostname === "localhost" || url.hostname === "127.0.0.1") url.hostname = new URL(graphqlEndpoint).hostname;
  return url.toString();
}

function expiryTime(payload: unknown): number | null {
  const expiresAt = (payload as { expiresAt?: unknown } | null | undefined)?.expiresAt;
  const time = typeof expiresAt === "string" ? Date.parse(expiresAt) : typeof expiresAt === "number" ? expiresAt : NaN;
  return Number.isFinite(time) ? time : null;
}

export class RealtimeLink extends ApolloLink {
  readonly #options: RealtimeOptions;
  #client: Client | null = null;
  #wsLink: GraphQLWsLink | null = null;
  #generation = 0;
  #expiryTimer: ReturnType<typeof setTimeout> | undefined;
  #pongTimer: ReturnType<typeof setTimeout> | undefined;
  #retryTimer: ReturnType<typeof setTimeout> | undefined;
  #endRetryWait: (() => void) | null = null;

  constructor(options: RealtimeOptions) {
    super();
    this.#options = options;
  }

  override request(operation: Operation): Observable<FetchResult> | null {
    if (!this.#wsLink) {
      this.#client = this.#createClient();
      this.#wsLink = new GraphQLWsLink(this.#client);
    }
    return this.#wsLink.request(operation);
  }

  /** Drops the current socket; the protocol client reconnects after its first wait, with a new ticket. */
  restart(): void {
    this.#client?.terminate();
  }

  /** Ends the transport; the next subscription starts a new one. */
  dispose(): void {
    this.#generation++;
    this.#clearConnectionTimers();
    clearTimeout(this.#retryTimer);
    this.#endRetryWait?.();
    const client = this.#client;
    this.#client = null;
    this.#wsLink = null;
    // A socket that fails to close is dropped all the same.
    Promise.resolve(client?.dispose()).catch(() => {});
  }

  #clearConnectionTimers(): void {
    clearTimeout(this.#expiryTimer);
    clearTimeout(this.#pongTimer);
  }

  async #fetchTicket(): Promise<Ticket> {
    const { endpoint, deviceId } = this.#options;
    const id = deviceId();
    const response = await this.#options.fetch(new URL("auth/realtime", endpoint).toString(), {
      method: "POST",
      headers: id ? { "X-Api-Key": id } : {},
    });
    if (!response.ok) throw new Error(AUTHENTICATION_FAILED);
    return (await response.json()) as Ticket;
  }

  #waitBeforeRetry(retries: number): Promise<void> {
    return new Promise((resolve) => {
      const finish = () => {
        clearTimeout(this.#retryTimer);
        if (this.#endRetryWait === finish) this.#endRetryWait = null;
        resolve();
      };
      this.#endRetryWait = finish;
      this.#retryTimer = setTimeout(finish, retryDelayMs(retries));
    });
  }

  #createClient(): Client {
    const generation = this.#generation;
    const current = () => generation === this.#generation;
    let ticket: Ticket | null = null;
    const openTicket = async () => {
      if (!current()) throw new Error(SESSION_ENDED);
      const fetched = await this.#fetchTicket();
      if (!current()) throw new Error(SESSION_ENDED);
      ticket = fetched;
      return socketUrl(fetched.endpoint, this.#options.endpoint);
    };
    const client: Client = createClient({
      // Not dialled: each socket takes its address from its own ticket.
      url: this.#options.endpoint,
      webSocketImpl: createTicketedWebSocketClass(openTicket, this.#options.webSocket ?? WebSocket),
      connectionParams: () => ({ id: ticket?.id, ticket: ticket?.ticket }),
      lazy: true,
      keepAlive: PING_INTERVAL_MS,
      connectionAckWaitTimeout: ACK_TIMEOUT_MS,
      retryAttempts: Infinity,
      shouldRetry: () => true,
      retryWait: (retries) => this.#waitBeforeRetry(retries),
      on: {
        connected: (_socket, payload) => {
          if (!current()) return;
          this.#clearConnectionTimers();
          const expiresAt = expiryTime(payload);
          if (expiresAt === null) return;
          this.#expiryTimer = setTimeout(
            () => current() && client.terminate(),
            Math.max(0, expiresAt - EXPIRY_MARGIN_MS - Date.now()),
          );
        },
        ping: (received) => {
          if (!current() || received) return;
          clearTimeout(this.#pongTimer);
          this.#pongTimer = setTimeout(() => current() && client.terminate(), PONG_TIMEOUT_MS);
        },
        pong: (received) => {
          if (current() && received) clearTimeout(this.#pongTimer);
        },
        closed: () => {
          if (current()) this.#clearConnectionTimers();
        },
      },
    });
    return client;
  }
}
