// Notifications by user: the mutations publish, each realtime subscription reads its user's channel.
import { EventEmitter, on } from 'node:events';
import { randomUUID } from 'node:crypto';
import type { Change } from '../graphql/changes.ts';

/** What a subscriber receives; null asks the client to drop its cached entities and fetch again. */
export type NotificationEvent = Omit<Change, 'audience'> & { id: string };

export class Notifier {
  readonly #emitter = new EventEmitter().setMaxListeners(0);

  publish(userIds: Iterable<string>, event: NotificationEvent | null): void {
    for (const userId of userIds) this.#emitter.emit(userId, event);
  }

  publishChange(change: Change): void {
    const { audience, ...event } = change;
    this.publish(audience, { id: randomUUID(), ...event });
  }

  subscribers(userId: string): number {
    return this.#emitter.listenerCount(userId);
  }

  /** The subscription's source: one `onNotify` payload per event; `return()` stops listening at once. */
  stream(userId: string): AsyncIterableIterator<{ onNotify: NotificationEvent | null }> {
    const events = on(this.#emitter, userId) as AsyncIterableIterator<[NotificationEvent | null]>;
    const iterator: AsyncIterableIterator<{ onNotify: NotificationEvent | null }> = {
      next: async () => {
        const step = await events.next();
        return step.done ? { done: true, value: undefined } : { done: false, value: { onNotify: step.value[0] } };
      },
      return: async () => {
        await events.return?.();
        return { done: true, value: undefined };
      },
      [Symbol.asyncIterator]: () => iterator,
    };
    return iterator;
  }
}
