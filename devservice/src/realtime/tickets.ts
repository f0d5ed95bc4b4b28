// Short-lived, single-use tickets that admit one realtime connection for the user who fetched them.
import { randomBytes, randomUUID, timingSafeEqual } from 'node:crypto';
import type { Actor } from '../access/roles.ts';

const TICKET_TTL_MS = 60_000;

interface Issued {
  ticket: Buffer;
  actor: Actor;
  expires: number;
}

export class Tickets {
  readonly #issued = new Map<string, Issued>();

  issue(actor: Actor): { id: string; ticket: string } {
    const now = Date.now();
    for (const [id, issued] of this.#issued) if (issued.expires < now) this.#issued.delete(id);
    const id = randomUUID();
    const ticket = randomBytes(32);
    this.#issued.set(id, { ticket, actor, expires: now + TICKET_TTL_MS });
    return { id, ticket: ticket.toString('base64url') };
  }

  /** The ticket's caller, once; an unknown, expired, reused or wrong ticket gives null. */
  redeem(id: unknown, ticket: unknown): Actor | null {
    if (typeof id !== 'string' || typeof ticket !== 'string') return null;
    const issued = this.#issued.get(id);
    if (issued === undefined) return null;
    this.#issued.delete(id);
    const given = Buffer.from(ticket, 'base64url');
    if (issued.expires < Date.now() || given.length !== issued.ticket.length || !timingSafeEqual(given, issued.ticket)) return null;
    return issued.actor;
  }

  clear(): void {
    this.#issued.clear();
  }
}
