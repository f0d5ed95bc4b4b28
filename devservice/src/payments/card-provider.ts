// The payment provider's card side as the stand-in plays it: tokens made from card details, the answer the next
// charge gets (set through the control API), and the next action a charge's client secret unlocks.
import { randomBytes } from 'node:crypto';
import express, { Router } from 'express';

export interface CardDetails {
  brand: string;
  last4: string;
  name: string | null;
  expMonth: number;
  expYear: number;
}

export interface ChargeAnswer {
  /** The provider status the charge is created with, e.g. "succeeded" or "requires_action". */
  status: string;
  /** With "requires_action": the status the payment intent reaches once the next action is handled. */
  nextActionStatus: string;
  /** With "requires_action": the error the next action ends in instead. */
  nextActionError: string | null;
}

export interface PendingAction {
  chargeId: string;
  answer: ChargeAnswer;
}

export const DECLINED_CARD = 'Your card was declined.';
const INCOMPLETE_NUMBER = 'Your card number is incomplete.';
const SUCCEEDED: ChargeAnswer = { status: 'succeeded', nextActionStatus: 'succeeded', nextActionError: null };

const BRANDS: [RegExp, string][] = [
  [/^4/, 'Visa'],
  [/^(5[1-5]|2[2-7])/, 'MasterCard'],
  [/^3[47]/, 'American Express'],
  [/^(6011|65)/, 'Discover'],
  [/^35/, 'JCB'],
  [/^3(0|6|8)/, 'Diners Club'],
];

const secret = (prefix: string): string => `${prefix}_${randomBytes(12).toString('hex')}`;

function brandOf(number: string): string {
  return BRANDS.find(([pattern]) => pattern.test(number))?.[1] ?? 'Unknown';
}

/** Luhn's check digit test, as the provider makes it before issuing a token. */
export function luhnValid(number: string): boolean {
  let sum = 0;
  for (let index = 0; index < number.length; index++) {
    let digit = Number(number[number.length - 1 - index]);
    if (index % 2 === 1) digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
    sum += digit;
  }
  return number.length >= 12 && sum % 10 === 0;
}

export class CardProvider {
  readonly #tokens = new Map<string, CardDetails>();
  readonly #actions = new Map<string, PendingAction>();
  #chargeAnswers: ChargeAnswer[] = [];

  clear(): void {
    this.#tokens.clear();
    this.#actions.clear();
    this.#chargeAnswers = [];
  }

  /** A token for the card, or the provider's refusal. The test number ending 0002 is always declined. */
  createToken(input: { number?: unknown; expMonth?: unknown; expYear?: unknown; name?: unknown }): { id: string } | { error: string } {
    const number = String(input.number ?? '').replace(/\D/g, '');
    if (!luhnValid(number)) return { error: INCOMPLETE_NUMBER };
    if (number.endsWith('0002')) return { error: DECLINED_CARD };
    const id = secret('tok');
    this.#tokens.set(id, {
      brand: brandOf(number),
      last4: number.slice(-4),
      name: typeof input.name === 'string' && input.name.trim() ? input.name.trim() : null,
      expMonth: Number(input.expMonth) || 12,
      expYear: Number(input.expYear) || new Date().getUTCFullYear() + 3,
    });
    return { id };
  }

  /** The card a token stands for; each token is used once. */
  takeToken(token: string): CardDetails | undefined {
    const card = this.#tokens.get(token);
    this.#tokens.delete(token);
    return card;
  }

  queueChargeAnswer(answer: Partial<ChargeAnswer> & { status: string }): void {
    this.#chargeAnswers.push({ ...SUCCEEDED, ...answer });
  }

  /** The status and client secret of a new charge: the queued answer, else succeeded without a secret. */
  chargeOutcome(chargeId: string): { status: string; clientSecret: string | null } {
    const answer = this.#chargeAnswers.shift() ?? SUCCEEDED;
    if (answer.status !== 'requires_action') return { status: answer.status, clientSecret: null };
    const clientSecret = `${chargeId}_secret_${randomBytes(12).toString('hex')}`;
    this.#actions.set(clientSecret, { chargeId, answer });
    return { status: answer.status, clientSecret };
  }

  /** Handles the next action a client secret names, once. */
  takeAction(clientSecret: string): PendingAction | undefined {
    const action = this.#actions.get(clientSecret);
    this.#actions.delete(clientSecret);
    return action;
  }

  routes(settle: (action: PendingAction) => void): Router {
    const router = Router();
    const json = express.json();
    router.post('/provider/tokens', json, (req, res) => {
      const result = this.createToken((req.body ?? {}) as Record<string, unknown>);
      if ('error' in result) return void res.status(402).json({ error: { message: result.error } });
      res.json(result);
    });
    router.post('/provider/next-actions', json, (req, res) => {
      const clientSecret = String((req.body as { clientSecret?: unknown } | undefined)?.clientSecret ?? '');
      const action = this.takeAction(clientSecret);
      if (action === undefined) return void res.status(404).json({ error: { message: 'No such payment intent.' } });
      settle(action);
      const { nextActionError, nextActionStatus } = action.answer;
      if (nextActionError !== null) return void res.status(402).json({ error: { message: nextActionError } });
      res.json({ paymentIntent: { status: nextActionStatus } });
    });
    return router;
  }
}
