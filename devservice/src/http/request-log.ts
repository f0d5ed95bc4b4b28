import type { NextFunction, Request, Response } from 'express';
import { optionalAccessClaims } from '../rs/require-dpop.ts';
import { formOf } from './form-body.ts';

export interface RecordedRequest {
  seq: number;
  time: number;
  method: string;
  host: string;
  path: string;
  query: [string, string][];
  headers: Record<string, string | string[] | undefined>;
  form?: [string, string][];
  /** The answer's status, once it has been sent. */
  status?: number;
  /** The user whose DPoP-bound token and proof the resource server accepted, once answered. */
  subject?: string;
  /** The answer's `WWW-Authenticate` challenge, when it carried one. */
  challenge?: string;
  /** The GraphQL operation a JSON body named, once answered. */
  operationName?: string;
  /** The exchange is over: answered, or given up by the client. */
  closed?: boolean;
}

const KEEP = 2000;

/** What arrived at the product listener, so that tests can assert what a client sent. */
export class RequestLog {
  #entries: RecordedRequest[] = [];
  #seq = 0;

  middleware() {
    return (req: Request, res: Response, next: NextFunction): void => {
      const url = new URL(req.originalUrl, 'http://placeholder');
      const form = formOf(res);
      const entry: RecordedRequest = {
        seq: ++this.#seq,
        time: Date.now(),
        method: req.method,
        host: req.headers.host ?? '',
        path: url.pathname,
        query: [...url.searchParams.entries()],
        headers: { ...req.headers },
        ...(form === undefined ? {} : { form: [...form.entries()] }),
      };
      this.#entries.push(entry);
      res.on('finish', () => {
        entry.status = res.statusCode;
        const challenge = res.getHeader('www-authenticate');
        if (challenge !== undefined) entry.challenge = String(challenge);
        const subject = optionalAccessClaims(res)?.sub;
        if (subject !== undefined) entry.subject = subject;
        const operationName = (req.body as { operationName?: unknown } | undefined)?.operationName;
        if (typeof operationName === 'string') entry.operationName = operationName;
      });
      res.on('close', () => {
        entry.closed = true;
      });
      if (this.#entries.length > KEEP) this.#entries.splice(0, this.#entries.length - KEEP);
      next();
    };
  }

  list(filter: { path?: string; since?: number }): RecordedRequest[] {
    return this.#entries.filter(
      (e) => (filter.path === undefined || e.path === filter.path) && (filter.since === undefined || e.seq > filter.since),
    );
  }

  clear(): void {
    this.#entries = [];
  }
}
