import type { ApolloClient } from "@apollo/client";
import { recoverEntities } from "@/data/entities/cacheHelpers";
import { docHandler } from "@/data/entities/docHandler";
import { notifyEntity, type EntityNotification } from "@/data/entities/entityChanges";
import { interactionHandler } from "@/data/entities/interactionHandler";
import { pageHandler } from "@/data/entities/pageHandler";
import { shareHandler } from "@/data/entities/shareHandler";
import type { EntityHandler, EntityRecord } from "@/data/entities/types";

const NOTIFICATION_HANDLERS: Record<string, EntityHandler> = {
  DOC: docHandler,
  PAGE: pageHandler,
  SHARE: shareHandler,
  INTERACTION: interactionHandler,
};

// The notification selects these under other names so that the item types do not clash.
function withInteractionFields(item: EntityRecord): EntityRecord {
  const { interactionDocId, interactionContent, ...rest } = item;
  return { ...rest, docId: interactionDocId, content: interactionContent };
}

/** Applies one message of the notification subscription; a null notification makes the cache start over. */
export async function handleNotification(
  client: ApolloClient<unknown>,
  data: { onNotify?: EntityNotification | null } | null | undefined,
): Promise<void> {
  if (!data || !("onNotify" in data)) return;
  const notification = data.onNotify;
  if (!notification) {
    await recoverEntities(client);
    return;
  }
  const type = notification.itemType ?? notification.item?.__typename?.toUpperCase();
  const handler = type ? NOTIFICATION_HANDLERS[type] : undefined;
  if (!handler) return;
  const item =
    type === "INTERACTION" && notification.item ? withInteractionFields(notification.item) : notification.item;
  await notifyEntity(client, handler, { ...notification, item });
}
