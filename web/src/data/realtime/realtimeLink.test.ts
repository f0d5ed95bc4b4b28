import { gql, execute } from "@apollo/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FakeWebSocket } from "@/data/testing/fakeWebSocket";
import { AUTHENTICATION_FAILED, RealtimeLink, retryDelayMs, socketUrl } from "./realtimeLink";

const ENDPOINT = "https://api.velkora.test/graphql";
const subscription = gql`subscription NotifyUserSubscription { onNotify { id } }`;

interface TicketRequest {
  url: string;
  init: { method: string; headers: Record<string, string> };
}

let tickets: TicketRequest[];
let ticketAnswer: () => Promise<Response>;
let link: RealtimeLink;
let received: unknown[];
let ended: string[];

function ticketResponse(n: number) {
  return new Response(JSON.stringify({ endpoint: "wss://localhost:8443/realtime", id: `t${n}`, ticket: `secret${n}` }));
}

beforeEach(() => {
  vi.useFakeTimers({ now: new Date("2025-06-01T12:00:00Z") });
  FakeWebSocket.instances = [];
  FakeWebSocket.answerPings = true;
  tickets = [];
  ticketAnswer = async () => ticketResponse(tickets.length);
  link = new RealtimeLink({
    endpoint: ENDPOINT,
    fetch: async (url, init) => {
      tickets.push({ url, init });
      return ticketAnswer();
    },
    deviceId: () => "dev-1",
    webSocket: FakeWebSocket as never,
  });
  received = [];
  ended = [];
});

afterEach(() => {
  link.dispose();
  vi.useRealTimers();
});

function subscribe() {
  return execute(link, { query: subscription }).subscribe({
    next: (result) => received.push(result.data),
    error: (error: Error) => ended.push(`error: ${error.message}`),
    complete: () => ended.push("complete"),
  });
}

/** Lets the ticket request settle and the socket be made. */
async function settle() {
  await vi.advanceTimersByTimeAsync(0);
}

async function acknowledge(socket: FakeWebSocket, expiresAt = new Date(Date.now() + 10 * 60_000).toISOString()) {
  socket.open();
  await settle();
  socket.receive({ type: "connection_ack", payload: { expiresAt } });
  await settle();
}

describe("realtime transport", () => {
  it("fetches a ticket, opens the ticket's socket on the GraphQL host and sends the ticket in the init message", async () => {
    subscribe();
    await settle();
    expect(tickets).toEqual([
      { url: "https://api.velkora.test/auth/realtime", init: { method: "POST", headers: { "X-Api-Key": "dev-1" } } },
    ]);
    const socket = FakeWebSocket.last;
    expect(socket.url).toBe("wss://api.velkora.test:8443/realtime");
    expect(socket.protocols).toBe("graphql-transport-ws");
    await acknowledge(socket);
    expect(socket.sent[0]).toEqual({ type: "connection_init", payload: { id: "t1", ticket: "secret1" } });
    expect(socket.sent[1]).toMatchObject({ type: "subscribe", payload: { operationName: "NotifyUserSubscription" } });
    const { id } = socket.sent[1] as { id: string };
    socket.receive({ id, type: "next", payload: { data: { onNotify: { id: "n1" } } } });
    expect(received).toEqual([{ onNotify: { id: "n1" } }]);
  });

  it("renews the connection 1 s before the acknowledged expiry, with a new ticket", async () => {
    subscribe();
    await settle();
    await acknowledge(FakeWebSocket.last);
    await vi.advanceTimersByTimeAsync(9 * 60_000 + 58_999);
    expect(FakeWebSocket.instances).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(FakeWebSocket.instances[0].closedWith).toEqual({ code: 4499, reason: "Terminated" });
    await vi.advanceTimersByTimeAsync(1000);
    expect(tickets).toHaveLength(2);
    expect(FakeWebSocket.instances).toHaveLength(2);
  });

  it("pings 60 s after the init message and drops a socket whose pong does not come within 15 s", async () => {
    FakeWebSocket.answerPings = false;
    subscribe();
    await settle();
    const socket = FakeWebSocket.last;
    await acknowledge(socket, new Date(Date.now() + 3_600_000).toISOString());
    await vi.advanceTimersByTimeAsync(60_000);
    expect(socket.sentOfType("ping")).toHaveLength(1);
    socket.receive({ type: "pong" });
    await vi.advanceTimersByTimeAsync(60_000);
    expect(socket.sentOfType("ping")).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(14_999);
    expect(socket.closedWith).toBeNull();
    await vi.advanceTimersByTimeAsync(1);
    expect(socket.closedWith).toEqual({ code: 4499, reason: "Terminated" });
  });

  it("answers the service's pings with pongs and starts no timer for them", async () => {
    subscribe();
    await settle();
    const socket = FakeWebSocket.last;
    await acknowledge(socket, new Date(Date.now() + 3_600_000).toISOString());
    socket.receive({ type: "ping" });
    expect(socket.sentOfType("pong")).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(59_999);
    expect(socket.closedWith).toBeNull();
  });

  it("waits 1, 2, 4, 8, 16 and then 30 s between failed attempts", async () => {
    ticketAnswer = async () => new Response("no", { status: 401 });
    subscribe();
    await settle();
    const times = [Date.now()];
    for (let i = 0; i < 7; i++) {
      await vi.advanceTimersToNextTimerAsync();
      await settle();
      times.push(Date.now());
    }
    expect(tickets).toHaveLength(8);
    expect(times.slice(1).map((time, i) => (time - times[i]) / 1000)).toEqual([1, 2, 4, 8, 16, 30, 30]);
    expect(ended).toEqual([]);
    expect(FakeWebSocket.instances).toHaveLength(0);
    expect(retryDelayMs(0)).toBe(1000);
  });

  it("counts a ticket request that never got an answer as a failed attempt", async () => {
    ticketAnswer = async () => {
      if (tickets.length === 1) throw new TypeError("Failed to fetch");
      return ticketResponse(tickets.length);
    };
    subscribe();
    await settle();
    expect(FakeWebSocket.instances).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1000);
    expect(FakeWebSocket.instances).toHaveLength(1);
  });

  it("reconnects at once after a normal close while subscribed, and gives up on a fatal close", async () => {
    subscribe();
    await settle();
    await acknowledge(FakeWebSocket.last);
    FakeWebSocket.last.serverClose(1000, "Normal Closure");
    await settle();
    expect(FakeWebSocket.instances).toHaveLength(2);
    await acknowledge(FakeWebSocket.last);
    FakeWebSocket.last.serverClose(4401, "Unauthorized");
    await vi.advanceTimersByTimeAsync(60_000);
    expect(FakeWebSocket.instances).toHaveLength(2);
    expect(ended).toEqual(["error: Socket closed with event 4401 Unauthorized"]);
  });

  it("closes a socket that is not acknowledged within 15 s with 4504 and tries again", async () => {
    subscribe();
    await settle();
    FakeWebSocket.last.open();
    await vi.advanceTimersByTimeAsync(15_000);
    expect(FakeWebSocket.instances[0].closedWith).toEqual({ code: 4504, reason: "Connection acknowledgement timeout" });
    await vi.advanceTimersByTimeAsync(1000);
    expect(FakeWebSocket.instances).toHaveLength(2);
  });

  it("restart drops the socket and reconnects after 1 s with a new ticket", async () => {
    subscribe();
    await settle();
    await acknowledge(FakeWebSocket.last);
    link.restart();
    await vi.advanceTimersByTimeAsync(999);
    expect(tickets).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(tickets).toHaveLength(2);
  });

  it("dispose ends a pending wait at once, fetches no more tickets and closes the socket normally", async () => {
    ticketAnswer = async () => new Response("no", { status: 500 });
    const pending = subscribe();
    await settle();
    link.dispose();
    await settle();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(tickets).toHaveLength(1);
    expect(ended).toEqual(["complete"]);
    pending.unsubscribe();

    ticketAnswer = async () => ticketResponse(tickets.length);
    ended = [];
    subscribe();
    await settle();
    const socket = FakeWebSocket.last;
    await acknowledge(socket);
    link.dispose();
    await settle();
    expect(socket.closedWith).toEqual({ code: 1000, reason: "Normal Closure" });
  });

  it("uses a ticket's own host unless it is a local one", () => {
    expect(socketUrl("ws://127.0.0.1:8787/realtime", "https://api.velkora.test/graphql")).toBe("ws://api.velkora.test:8787/realtime");
    expect(socketUrl("wss://rt.velkora.test/realtime", "https://api.velkora.test/graphql")).toBe("wss://rt.velkora.test/realtime");
  });

  it("names the failed ticket answer", () => {
    expect(AUTHENTICATION_FAILED).toBe("Realtime authentication failed");
  });
});
