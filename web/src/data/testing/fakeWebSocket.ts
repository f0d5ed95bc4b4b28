// A WebSocket stand-in the test drives by hand: it opens, receives and closes when told.
type Handler = ((event: unknown) => void) | null;

export class FakeWebSocket {
  static readonly CONNECTING = 0;
  static readonly OPEN = 1;
  static readonly CLOSING = 2;
  static readonly CLOSED = 3;
  static instances: FakeWebSocket[] = [];

  /** Whether the service answers the client's pings. */
  static answerPings = true;

  readyState = FakeWebSocket.CONNECTING;
  protocol = "";
  sent: Record<string, unknown>[] = [];
  closedWith: { code?: number; reason?: string } | null = null;
  onopen: Handler = null;
  onclose: Handler = null;
  onerror: Handler = null;
  onmessage: Handler = null;

  constructor(
    readonly url: string,
    readonly protocols?: string | string[],
  ) {
    FakeWebSocket.instances.push(this);
  }

  static get last(): FakeWebSocket {
    return FakeWebSocket.instances[FakeWebSocket.instances.length - 1];
  }

  send(data: string): void {
    const message = JSON.parse(data);
    this.sent.push(message);
    if (message.type === "ping" && FakeWebSocket.answerPings) queueMicrotask(() => this.receive({ type: "pong" }));
  }

  close(code?: number, reason?: string): void {
    if (this.readyState === FakeWebSocket.CLOSED) return;
    this.closedWith = { code, reason };
    this.serverClose(code ?? 1005, reason ?? "");
  }

  // What the service side does:
  open(): void {
    this.readyState = FakeWebSocket.OPEN;
    this.protocol = String(this.protocols);
    this.onopen?.({});
  }

  receive(message: Record<string, unknown>): void {
    this.onmessage?.({ data: JSON.stringify(message) });
  }

  serverClose(code: number, reason = ""): void {
    this.readyState = FakeWebSocket.CLOSED;
    this.onclose?.({ code, reason, wasClean: code === 1000 });
  }

  sentOfType(type: string): Record<string, unknown>[] {
    return this.sent.filter((message) => message.type === type);
  }
}
