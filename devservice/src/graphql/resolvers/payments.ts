// Cards, charges, payout accounts and memberships, with the payment provider's side made up on the spot.
import { randomBytes } from 'node:crypto';
import { accountRole, atLeast } from '../../access/roles.ts';
import { newId, now } from '../../store/ids.ts';
import type { CardRecord, ChargeRecord, MembershipRecord, PayoutRecord } from '../../store/records.ts';
import type { PendingAction } from '../../payments/card-provider.ts';
import type { Store } from '../../store/database.ts';
import { SERVICE_PLAN_IDS } from '../../usage/usage.ts';
import type { RequestContext } from '../context.ts';
import { fail, NODE_NOT_FOUND, NOT_ALLOWED } from '../errors.ts';
import { liveUser, readableDoc, signedIn } from '../lookups.ts';

export const INVALID_CARD_TOKEN = 'The card token is not valid';

const providerId = (prefix: string): string => `${prefix}_${randomBytes(12).toString('hex')}`;

function ownCard(ctx: RequestContext, id: string): CardRecord {
  const card = ctx.store.cards.get(id);
  if (card === undefined || card.userId !== signedIn(ctx)) fail(NODE_NOT_FOUND);
  return card;
}

function administeredPayout(ctx: RequestContext, id: string): PayoutRecord {
  signedIn(ctx);
  const payout = ctx.store.payouts.get(id);
  if (payout === undefined || !atLeast(accountRole(ctx.store, ctx.actor, payout.userId), 'ADMIN')) fail(NODE_NOT_FOUND);
  return payout;
}

function onboardingLink(ctx: RequestContext, payout: { id: string }): string {
  return `${ctx.apiOrigin}/payouts/${encodeURIComponent(payout.id)}/onboarding`;
}

function ownMembership(ctx: RequestContext, id: string): MembershipRecord {
  const membership = ctx.store.memberships.get(id);
  if (membership === undefined || membership.subscriberId !== signedIn(ctx)) fail(NODE_NOT_FOUND);
  return membership;
}

/** Subscribing to a plan id changes the account's plan; to a creator, adds a membership. */
export function subscribe(ctx: RequestContext, userId: string, vendorId: string, service: string, serviceSubscriptionId: string | null): MembershipRecord {
  const isPlan = SERVICE_PLAN_IDS.includes(vendorId);
  if (!isPlan) {
    const vendor = liveUser(ctx, vendorId) ?? fail(NODE_NOT_FOUND);
    if (vendor.id === userId) fail(NOT_ALLOWED);
  }
  if (isPlan) ctx.store.users.update(userId, { servicePlan: vendorId });
  const existing = ctx.store.memberships.where({ subscriberId: userId, vendorId }).find((m) => m.deleted === null);
  const patch = { status: 'ACTIVE', service, serviceSubscriptionId: serviceSubscriptionId ?? providerId('sub') };
  if (existing !== undefined) return ctx.store.memberships.update(existing.id, patch);
  return ctx.store.memberships.insert({
    id: newId('mem'), vendorId, subscriberId: userId, ...patch, serviceData: { cancelAtPeriodEnd: false }, created: now(), deleted: null,
  });
}

/** A charge's payment intent after its next action: the status it reached, or back to needing a card. */
export function settleCharge(store: Store, { chargeId, answer }: PendingAction): void {
  const status = answer.nextActionError === null ? answer.nextActionStatus : 'requires_payment_method';
  if (store.charges.get(chargeId) !== undefined) store.charges.update(chargeId, { status: `payment_intent.${status}` });
}

export const paymentResolvers = {
  Membership: {
    vendor: (membership: MembershipRecord, _: unknown, ctx: RequestContext) => liveUser(ctx, membership.vendorId) ?? null,
  },
};

export const paymentMutations = {
  createCard: (_: unknown, args: { input: { cardToken: { token: string; service: string } }[] }, ctx: RequestContext) =>
    args.input.map(({ cardToken }) => {
      const userId = signedIn(ctx);
      const details = ctx.cardProvider.takeToken(cardToken.token) ?? fail(INVALID_CARD_TOKEN);
      const isFirst = ctx.store.cards.where({ userId }).length === 0;
      return ctx.store.cards.insert({
        id: newId('card'), userId, serviceCardId: providerId('card'),
        serviceData: { ...details, addressCity: null, addressZip: null, isDefault: isFirst },
        created: now(),
      });
    }),
  updateCard: (_: unknown, args: { input: { id: string; name?: string | null; expMonth?: number | null; expYear?: number | null; isDefault?: boolean | null }[] }, ctx: RequestContext) =>
    args.input.map(({ id, ...change }) => {
      const card = ownCard(ctx, id);
      const defined = Object.fromEntries(Object.entries(change).filter(([, value]) => value !== undefined));
      if (change.isDefault) {
        for (const other of ctx.store.cards.where({ userId: card.userId })) {
          if (other.id !== card.id) ctx.store.cards.update(other.id, { serviceData: { ...other.serviceData, isDefault: false } });
        }
      }
      return ctx.store.cards.update(card.id, { serviceData: { ...card.serviceData, ...defined } });
    }),
  deleteCard: (_: unknown, args: { input: { id: string }[] }, ctx: RequestContext) =>
    args.input.map(({ id }) => {
      const card = ownCard(ctx, id);
      ctx.store.cards.remove(card.id);
      return card;
    }),
  createCharge: (_: unknown, args: { input: { id?: string | null; docId: string; componentId?: string | null; service?: string | null; servicePaymentId?: string | null; cardId?: string | null }[] }, ctx: RequestContext) =>
    args.input.map((input): ChargeRecord => {
      const userId = signedIn(ctx);
      const doc = readableDoc(ctx, input.docId);
      const card = ctx.store.cards.where({ userId }).find((c) => c.serviceCardId === input.cardId);
      if (card === undefined) fail('The card could not be found');
      const id = input.id ?? newId('chg');
      if (ctx.store.charges.get(id) !== undefined) fail(NOT_ALLOWED);
      const { status, clientSecret } = ctx.cardProvider.chargeOutcome(id);
      return ctx.store.charges.insert({
        id, docId: doc.id, userId, componentId: input.componentId ?? null, service: input.service ?? 'STRIPE',
        servicePaymentId: input.servicePaymentId ?? providerId('pi'), serviceRefundId: null, amount: null, currency: null,
        status: `payment_intent.${status}`, clientSecret, created: now(), deleted: null,
      });
    }),
  createPayout: (_: unknown, args: { input: { userId?: string | null; service: string }[] }, ctx: RequestContext) =>
    args.input.map((input) => {
      const viewer = signedIn(ctx);
      const owner = input.userId ?? viewer;
      if (!atLeast(accountRole(ctx.store, ctx.actor, owner), 'ADMIN')) fail(NOT_ALLOWED);
      const id = newId('pay');
      const currency = liveUser(ctx, owner)?.currency ?? 'USD';
      return ctx.store.payouts.insert({
        id, userId: owner, defaultForCurrency: ctx.store.payouts.where({ userId: owner }).length === 0, currency,
        serviceAccountId: providerId('acct'), service: input.service, accountLink: onboardingLink(ctx, { id }),
        serviceData: { chargesEnabled: false, payoutsEnabled: false, requirements: { disabledReason: 'requirements.past_due', pastDue: ['external_account'] }, settings: { payouts: { schedule: { delayDays: 7, interval: 'daily' } } } },
        serviceBalance: { available: [], pending: [] },
        servicePayouts: { data: [] },
        created: now(),
      });
    }),
  updatePayout: (_: unknown, args: { input: { id: string }[] }, ctx: RequestContext) =>
    args.input.map(({ id }) => {
      const payout = administeredPayout(ctx, id);
      return ctx.store.payouts.update(payout.id, { accountLink: onboardingLink(ctx, payout) });
    }),
  deletePayout: (_: unknown, args: { input: { id: string }[] }, ctx: RequestContext) =>
    args.input.map(({ id }) => {
      const payout = administeredPayout(ctx, id);
      ctx.store.payouts.remove(payout.id);
      return payout;
    }),
  createSubscription: (_: unknown, args: { input: { vendorId: string; service?: string | null; serviceSubscriptionId?: string | null }[] }, ctx: RequestContext) =>
    args.input.map((input) => subscribe(ctx, signedIn(ctx), input.vendorId, input.service ?? 'STRIPE', input.serviceSubscriptionId ?? null)),
  deleteSubscription: (_: unknown, args: { input: { id: string }[] }, ctx: RequestContext) =>
    args.input.map(({ id }) => {
      const membership = ownMembership(ctx, id);
      if (SERVICE_PLAN_IDS.includes(membership.vendorId)) ctx.store.users.update(membership.subscriberId, { servicePlan: null });
      return ctx.store.memberships.update(membership.id, { status: 'CANCELED' });
    }),
  createSubscriptionCheckout: (_: unknown, args: { input: { vendorId: string; redirect?: string | null } }, ctx: RequestContext) => {
    const userId = signedIn(ctx);
    const { vendorId, redirect } = args.input;
    if (!SERVICE_PLAN_IDS.includes(vendorId) && liveUser(ctx, vendorId) === undefined) fail(NODE_NOT_FOUND);
    const checkout = ctx.store.checkouts.insert({ id: newId('cs'), userId, vendorId, redirect: redirect ?? null, status: 'OPEN', created: now() });
    return { id: checkout.id, url: `${ctx.apiOrigin}/checkout/${encodeURIComponent(checkout.id)}` };
  },
};
