import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { createClient, type Client } from 'graphql-ws';
import WebSocket from 'ws';
import { SEED } from '../src/store/seed.ts';
import { startWithCallers, type Callers } from './support/callers.ts';
import { catalogue, type GraphqlCaller } from './support/graphql.ts';
import { within } from './support/within.ts';

let c: Callers;
const clients: Client[] = [];
const sockets: WebSocket[] = [];

before(async () => {
  c = await startWithCallers();
});
after(async () => {
  await Promise.all(clients.map((client) => client.dispose()));
  for (const socket of sockets) socket.terminate();
  await c.fixture.stop();
});
beforeEach(() => c.fixture.service.reset());

interface Ticket {
  endpoint: string;
  id: string;
  ticket: string;
}

async function ticketFor(caller: GraphqlCaller): Promise<Ticket> {
  const response = await caller.fetch(`${c.fixture.origin}/auth/realtime`, { method: 'POST' });
  assert.equal(response.status, 200);
  return (await response.json()) as Ticket;
}

/** The client the web application uses, subscribed to the notifications; resolves once acknowledged. */
async function subscribe(caller: GraphqlCaller) {
  const ticket = await ticketFor(caller);
  const received: unknown[] = [];
  const waiters: (() => void)[] = [];
  let ack: unknown;
  const connected = new Promise<void>((resolve) => {
    const client = createClient({
      url: ticket.endpoint,
      webSocketImpl: WebSocket,
      connectionParams: { id: ticket.id, ticket: ticket.ticket },
      retryAttempts: 0,
      on: { connected: (_socket, payload) => ((ack = payload), resolve()) },
    });
    clients.push(client);
    client.subscribe(
      { query: catalogue.document('NotifyUserSubscription'), operationName: 'NotifyUserSubscription' },
      { next: (value) => (received.push(value.data?.onNotify), waiters.splice(0).forEach((w) => w())), error: () => {}, complete: () => {} },
    );
  });
  await within(connected, 5_000, 'acknowledgement');
  // The subscription is registered right after the acknowledgement; wait until the service holds it.
  await within(
    (async () => {
      while (c.fixture.service.notifier.subscribers(c.fixture.service.realtime.connections.at(-1)!.userId!) === 0) await new Promise((r) => setTimeout(r, 10));
    })(),
    5_000,
    'subscription',
  );
  const next = (what: string) =>
    within(
      new Promise<unknown>((resolve) => {
        const take = () => (received.length > 0 ? resolve(received.shift()) : waiters.push(take));
        take();
      }),
      5_000,
      what,
    );
  return { ack: ack as { expiresAt: string }, next, received };
}

function rawSocket(endpoint: string): Promise<WebSocket> {
  const socket = new WebSocket(endpoint, 'graphql-transport-ws');
  sockets.push(socket);
  return within(new Promise((resolve, reject) => socket.once('open', () => resolve(socket)).once('error', reject)), 5_000, 'socket open');
}

function message(socket: WebSocket, type: string): Promise<Record<string, unknown>> {
  return within(
    new Promise((resolve) => {
      const listen = (data: WebSocket.RawData) => {
        const parsed = JSON.parse(String(data));
        if (parsed.type === type) {
          socket.off('message', listen);
          resolve(parsed);
        }
      };
      socket.on('message', listen);
    }),
    5_000,
    `${type} message`,
  );
}

function closed(socket: WebSocket): Promise<number> {
  return within(new Promise((resolve) => socket.once('close', (code) => resolve(code))), 5_000, 'close');
}

describe('realtime', () => {
  test('ticket, socket and acknowledgement; another client\'s change arrives as a notification', async () => {
    const reader = await subscribe(c.reader);
    const expiresIn = Date.parse(reader.ack.expiresAt) - Date.now();
    assert.ok(expiresIn > 9 * 60_000 && expiresIn <= 10 * 60_000, `expiresAt ${reader.ack.expiresAt}`);

    await c.writer.data('UpdateDoc', { input: [{ id: SEED.docs.onboarding, name: 'Onboarding, week one' }] });
    const docChange = (await reader.next('doc notification')) as Record<string, any>;
    assert.deepEqual(
      [docChange.mutationType, docChange.itemType, docChange.itemId, docChange.changedFields, docChange.item.__typename, docChange.item.name],
      ['UPDATE', 'DOC', SEED.docs.onboarding, ['name'], 'Doc', 'Onboarding, week one'],
    );
    const rootPage = (await reader.next('root page notification')) as Record<string, any>;
    assert.deepEqual([rootPage.itemType, rootPage.item.isRoot, rootPage.changedFields], ['PAGE', true, ['name']]);

    const card = { docId: SEED.docs.onboarding, componentId: 'onboarding-board', content: { kind: 'boardItem', title: 'Order badge', description: '', columnId: 'todo' } };
    await c.writer.data('CreateInteraction', { input: [card] });
    const cardChange = (await reader.next('card notification')) as Record<string, any>;
    assert.deepEqual([cardChange.itemType, cardChange.item.interactionDocId, cardChange.item.interactionContent.title], ['INTERACTION', SEED.docs.onboarding, 'Order badge']);
  });

  test('private changes reach only those who may see them', async () => {
    const reader = await subscribe(c.reader);
    const event = { kind: 'calendarEvent', title: 'One to one', allDay: true, start: '2030-02-01', end: '2030-02-02' };
    await c.writer.data('CreateInteraction', { input: [{ docId: SEED.docs.onboarding, componentId: 'team-calendar', content: event }] });
    await c.writer.data('UpdateDoc', { input: [{ id: SEED.docs.onboarding, summary: 'After the event' }] });
    const first = (await reader.next('notification')) as Record<string, any>;
    assert.equal(first.itemType, 'DOC', 'the private event came first otherwise');
  });

  test('a share removed from a user tells that user, and a null notification asks for recovery', async () => {
    const reader = await subscribe(c.reader);
    await c.writer.data('DeleteShare', { input: [{ id: 'share_onboarding_reader' }] });
    const removed = (await reader.next('share notification')) as Record<string, any>;
    assert.deepEqual([removed.mutationType, removed.itemType, removed.item], ['DELETE', 'SHARE', null]);
    const control = await fetch(`${c.fixture.controlOrigin}/__control/realtime/notify`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ login: 'reader@velkora.test', notification: null }),
    });
    assert.equal(control.status, 200);
    assert.equal(await reader.next('null notification'), null);
  });

  test('a page edited through the control reaches a connected reader with the page as it now is', async () => {
    const reader = await subscribe(c.reader);
    const pageId = `page_${SEED.docs.tides}_safety`;
    const control = await fetch(`${c.fixture.controlOrigin}/__control/pages/${pageId}`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ name: 'Staying safe', content: 'Never walk out on a rising tide.' }),
    });
    assert.deepEqual(await control.json(), { users: [SEED.reader] });
    const change = (await reader.next('page notification')) as Record<string, any>;
    assert.deepEqual(
      [change.mutationType, change.itemType, change.changedFields, change.item.name, change.item.content],
      ['UPDATE', 'PAGE', ['name', 'content'], 'Staying safe', 'Never walk out on a rising tide.'],
    );
  });

  test('a ticket admits one connection; a wrong or reused one is refused', async () => {
    const ticket = await ticketFor(c.reader);
    const first = await rawSocket(ticket.endpoint);
    first.send(JSON.stringify({ type: 'connection_init', payload: { id: ticket.id, ticket: ticket.ticket } }));
    await message(first, 'connection_ack');
    const reused = await rawSocket(ticket.endpoint);
    reused.send(JSON.stringify({ type: 'connection_init', payload: { id: ticket.id, ticket: ticket.ticket } }));
    assert.equal(await closed(reused), 4403);
    const anonymous = await fetch(`${c.fixture.origin}/auth/realtime`, { method: 'POST' });
    assert.equal(anonymous.status, 401);
  });

  test('pings get pongs until the service is told to stop answering; the control closes with a code', async () => {
    const ticket = await ticketFor(c.reader);
    const socket = await rawSocket(ticket.endpoint);
    socket.send(JSON.stringify({ type: 'connection_init', payload: { id: ticket.id, ticket: ticket.ticket } }));
    await message(socket, 'connection_ack');
    socket.send(JSON.stringify({ type: 'ping' }));
    await message(socket, 'pong');
    c.fixture.service.realtime.settings.answerPings = false;
    socket.send(JSON.stringify({ type: 'ping' }));
    await assert.rejects(within(message(socket, 'pong'), 300, 'pong'), /nothing after 300 ms/);
    const control = await fetch(`${c.fixture.controlOrigin}/__control/realtime/close`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ code: 4499, reason: 'test' }),
    });
    assert.deepEqual(await control.json(), { closed: 1 });
    assert.equal(await closed(socket), 4499);
  });

  test('the next connection can be dropped before it opens', async () => {
    const ticket = await ticketFor(c.reader);
    c.fixture.service.realtime.dropNext(1);
    const socket = new WebSocket(ticket.endpoint, 'graphql-transport-ws');
    sockets.push(socket);
    await within(new Promise((resolve) => socket.once('error', resolve)), 5_000, 'dropped connection');
  });
});
