import type { NextFunction, Request, Response } from 'express';
import { formOf } from '../http/form-body.ts';
import type { IdentityProvider } from './provider.ts';

export interface ForcedTokenAnswer {
  error: string;
  errorDescription?: string;
  status?: number;
  /** Send a DPoP-Nonce that the provider accepts, as it does with its own nonce challenge. */
  withNonce?: boolean;
  /** Only a token request of this grant type takes the answer. */
  grantType?: string;
}

/** Error answers that tests queue for the next token requests, in place of the provider's own answer. */
export class ForcedTokenAnswers {
  #queue: ForcedTokenAnswer[] = [];

  push(answer: ForcedTokenAnswer): void {
    this.#queue.push(answer);
  }

  clear(): void {
    this.#queue = [];
  }

  middleware(current: () => IdentityProvider) {
    return (req: Request, res: Response, next: NextFunction): void => {
      if (req.method !== 'POST' || req.path !== '/oidc/token') return next();
      const grantType = formOf(res)?.get('grant_type') ?? undefined;
      const index = this.#queue.findIndex((a) => a.grantType === undefined || a.grantType === grantType);
      if (index < 0) return next();
      const [answer] = this.#queue.splice(index, 1);
      if (answer!.withNonce) res.set('DPoP-Nonce', current().nonces.nextChallenge());
      res.set('Cache-Control', 'no-store');
      res.status(answer!.status ?? 400).json({
        error: answer!.error,
        ...(answer!.errorDescription === undefined ? {} : { error_description: answer!.errorDescription }),
      });
    };
  }
}
