// graphql-ws cannot fail a connection attempt from its `url` callback (a rejection there leaves the attempt
// pending for good), so each socket fetches its own ticket first and reports a failed request as a socket error.

type Listener = ((event: unknown) => void) | null;

export interface NativeWebSocketClass {
  new (url: string, protocols?: string | string[]): WebSocket;
}

/** The socket address of a fresh ticket, or a rejection that ends this attempt. */
export type OpenTicket = () => Promise<string>;

export function createTicketedWebSocketClass(openTicket: OpenTicket, Native: NativeWebSocketClass) {
  return class TicketedWebSocket {
    static readonly CONNECTING = 0;
    static readonly OPEN = 1;
    static readonly CLOSING = 2;
    static readonly CLOSED = 3;

    onopen: Listener = null;
    onclose: Listener = null;
    onerror: Listener = null;
    onmessage: Listener = null;
    #socket: WebSocket | null = null;
    #state = TicketedWebSocket.CONNECTING;

    constructor(_url: string, protocols?: string | string[]) {
      openTicket().then(
        (url) => {
          if (this.#state !== TicketedWebSocket.CONNECTING) return;
          const socket = new Native(url, protocols);
          this.#socket = socket;
          socket.onopen = (event) => this.onopen?.(event);
          socket.onmessage = (event) => this.onmessage?.(event);
          socket.onerror = (event) => this.onerror?.(event);
          socket.onclose = (event) => this.onclose?.(event);
        },
        (error: unknown) => {
          if (this.#state !== TicketedWebSocket.CONNECTING) return;
          this.#state = TicketedWebSocket.CLOSED;
          this.onerror?.(error);
        },
      );
    }

    get readyState(): number {
      return this.#socket ? this.#socket.readyState : this.#state;
    }

    get protocol(): string {
      return this.#socket?.protocol ?? "";
    }

    send(data: string): void {
      this.#socket?.send(data);
    }

    close(code?: number, reason?: string): void {
      if (this.#socket) this.#socket.close(code, reason);
      else this.#state = TicketedWebSocket.CLOSED;
    }
  };
}
