// The realtime subscription: each subscriber reads the changed entity as it now is, with their own rights.
import type { NotificationEvent } from '../../realtime/notifier.ts';
import type { RequestContext } from '../context.ts';
import { fail, NOT_AUTHORIZED } from '../errors.ts';
import { findNode } from './query.ts';
import type { Notifier } from '../../realtime/notifier.ts';

export function notificationResolvers(notifier: Notifier) {
  return {
    Subscription: {
      onNotify: {
        subscribe: (_: unknown, __: unknown, ctx: RequestContext) => notifier.stream(ctx.actor.userId ?? fail(NOT_AUTHORIZED)),
        resolve: (payload: { onNotify: NotificationEvent | null }) => payload.onNotify,
      },
    },
    Notification: {
      item: (event: NotificationEvent, _: unknown, ctx: RequestContext) => (event.mutationType === 'DELETE' ? null : findNode(ctx, event.itemId)),
    },
  };
}
