import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { DECLINED_CARD, luhnValid } from '../src/payments/card-provider.ts';
import { INVALID_CARD_TOKEN } from '../src/graphql/resolvers/payments.ts';
import { SEED } from '../src/store/seed.ts';
import { startWithCallers, type Callers } from './support/callers.ts';

let callers: Callers;
before(async () => {
  callers = await startWithCallers();
});
after(() => callers.fixture.stop());
beforeEach(() => control('/reset', {}));

async function control(path: string, body: unknown): Promise<void> {
  const response = await fetch(`${callers.fixture.controlOrigin}/__control${path}`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify(body),
  });
  assert.ok(response.ok, `${path}: ${response.status}`);
}

async function provider(path: string, body: unknown): Promise<{ status: number; body: any }> {
  const response = await fetch(`${callers.fixture.origin}/provider/${path}`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', origin: 'app://localhost' },
    body: JSON.stringify(body),
  });
  assert.equal(response.headers.get('access-control-allow-origin'), 'app://localhost');
  return { status: response.status, body: await response.json() };
}

const card = { number: '4242 4242 4242 4242', expMonth: 3, expYear: 2031, cvc: '123', name: 'Riley Reader' };

async function readerCard(): Promise<{ id: string; serviceCardId: string; serviceData: Record<string, unknown> }> {
  const token = await provider('tokens', card);
  assert.equal(token.status, 200);
  const data = await callers.reader.data('CreateCard', { input: [{ cardToken: { token: token.body.id, service: 'STRIPE' } }] });
  return data.createCard[0];
}

const charge = (id: string, cardId: string) => ({ input: [{ id, docId: SEED.docs.pasta, componentId: 'payment-buy', action: 'CHARGE', service: 'STRIPE', cardId }] });

describe('card provider', () => {
  test('tokens carry the card: brand, last digits, name and expiry reach the saved card, each token once', async () => {
    assert.equal(luhnValid('4242424242424242'), true);
    assert.equal(luhnValid('4242424242424241'), false);
    const token = await provider('tokens', { ...card, number: '3056 9309 0259 04' });
    const created = await callers.reader.data('CreateCard', { input: [{ cardToken: { token: token.body.id, service: 'STRIPE' } }] });
    assert.deepEqual(created.createCard[0].serviceData, { brand: 'Diners Club', last4: '5904', name: 'Riley Reader', expMonth: 3, expYear: 2031, addressCity: null, addressZip: null, isDefault: true });
    assert.equal(await callers.writer.error('CreateCard', { input: [{ cardToken: { token: token.body.id, service: 'STRIPE' } }] }), INVALID_CARD_TOKEN);
  });

  test('refuses an incomplete number and declines the test card ending 0002', async () => {
    const cases = [
      { number: '4242', message: 'Your card number is incomplete.' },
      { number: '4000 0000 0000 0002', message: DECLINED_CARD },
    ];
    for (const { number, message } of cases) {
      assert.deepEqual(await provider('tokens', { ...card, number }), { status: 402, body: { error: { message } } }, number);
    }
  });

  test('a charge succeeds unless told otherwise, with no client secret', async () => {
    const saved = await readerCard();
    const data = await callers.reader.data('CreateCharge', charge('01JCHARGE0000000000000001', saved.serviceCardId));
    assert.equal(data.createCharge[0].status, 'payment_intent.succeeded');
    assert.equal(data.createCharge[0].clientSecret, null);
  });

  test('a charge that needs an action settles through its client secret, once', async () => {
    const saved = await readerCard();
    const cases = [
      { answer: { status: 'requires_action' }, next: { status: 200, body: { paymentIntent: { status: 'succeeded' } } } },
      { answer: { status: 'requires_action', nextActionStatus: 'processing' }, next: { status: 200, body: { paymentIntent: { status: 'processing' } } } },
      { answer: { status: 'requires_action', nextActionError: 'Authentication failed.' }, next: { status: 402, body: { error: { message: 'Authentication failed.' } } } },
    ];
    let count = 0;
    for (const { answer, next } of cases) {
      await control('/charges', answer);
      const data = await callers.reader.data('CreateCharge', charge(`01JCHARGE00000000000000A${count++}`, saved.serviceCardId));
      const created = data.createCharge[0];
      assert.equal(created.status, 'payment_intent.requires_action');
      assert.match(created.clientSecret, /_secret_/);
      assert.deepEqual(await provider('next-actions', { clientSecret: created.clientSecret }), next, JSON.stringify(answer));
      assert.equal((await provider('next-actions', { clientSecret: created.clientSecret })).status, 404);
    }
  });

  test('only the card\'s owner can charge it, and a charge id is not taken twice', async () => {
    const saved = await readerCard();
    assert.equal(await callers.writer.error('CreateCharge', charge('01JCHARGE0000000000000002', saved.serviceCardId)), 'The card could not be found');
    await callers.reader.data('CreateCharge', charge('01JCHARGE0000000000000003', saved.serviceCardId));
    assert.equal(await callers.reader.error('CreateCharge', charge('01JCHARGE0000000000000003', saved.serviceCardId)), 'Not allowed');
  });

  test('a payout request can be refused through the operation faults', async () => {
    await control('/graphql/faults', { operationName: 'CreatePayout', mode: 'error', message: 'Payouts are not available' });
    assert.equal(await callers.reader.error('CreatePayout', { input: [{ userId: SEED.reader, service: 'STRIPE' }] }), 'Payouts are not available');
    assert.equal(await callers.writer.error('CreatePayout', { input: [{ userId: SEED.reader, service: 'STRIPE' }] }), 'Not allowed');
  });
});
