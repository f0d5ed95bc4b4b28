// How mutation results and notifications become cache changes and refetches.
import type { ApolloClient, MutationHookOptions, ObservableQuery } from "@apollo/client";
import { cachedEntity } from "./cacheHelpers";
import { coalescedRefetch } from "./coalescedRefetch";
import type { EntityChange, EntityHandler, EntityRecord, MutationType, ServiceCache } from "./types";

export interface EntityVerbs {
  create?: MutationType;
  update?: MutationType;
  delete?: MutationType;
}

const DEFAULT_VERBS: EntityVerbs = { create: "CREATE", update: "UPDATE", delete: "DELETE" };

/** Runs the handler step that a change calls for. */
export function applyEntityChange(cache: ServiceCache, handler: EntityHandler, change: EntityChange): void {
  const id = change.itemId ?? change.item?.id;
  if (!id) return;
  if (change.item && change.mutationType !== "DELETE") {
    if (change.mutationType === "CREATE") handler.create?.(cache, change.item);
    else handler.update?.(cache, change.item);
    return;
  }
  handler.delete?.(cache, id, change.item ?? change.previous);
}

function asList(value: unknown): EntityRecord[] {
  if (value === undefined || value === null) return [];
  return (Array.isArray(value) ? value : [value]) as EntityRecord[];
}

function changedFieldsOf(input: EntityRecord | undefined): string[] | undefined {
  return input ? Object.keys(input).filter((name) => name !== "id") : undefined;
}

/** The changes one mutation result stands for, in result order. */
function mutationChanges(
  cache: ServiceCache,
  typename: string,
  verbs: EntityVerbs,
  data: Record<string, unknown> | null | undefined,
  variables: Record<string, unknown> | undefined,
): EntityChange[] {
  const inputs = asList(variables?.input);
  const changes: EntityChange[] = [];
  for (const [verb, mutationType] of Object.entries(verbs) as [string, MutationType][]) {
    const results = asList(data?.[`${verb}${typename}`]);
    results.forEach((item, position) => {
      if (!item) return;
      const itemId = item.id ?? cache.identify(item as never) ?? null;
      const input =
        mutationType === "CREATE"
          ? inputs[position]
          : (inputs.find((candidate) => candidate?.id !== undefined && candidate.id === item.id) ?? inputs[position]);
      changes.push({ item, itemId, mutationType, changedFields: changedFieldsOf(input) });
    });
  }
  return changes;
}

/**
 * Mutation options that apply the result through the handler and fetch again only the open queries the
 * handler declares affected (each at most once per turn).
 */
export function entityMutationOptions(
  handler: EntityHandler,
  typename: string,
  verbs: EntityVerbs = DEFAULT_VERBS,
): Pick<MutationHookOptions, "update" | "refetchQueries" | "onQueryUpdated"> {
  // The update step and the query step of one result run back to back within the same cache batch.
  let latest: EntityChange[] = [];
  return {
    update(cache, { data }, { variables }) {
      latest = mutationChanges(cache, typename, verbs, data as Record<string, unknown>, variables);
      for (const change of latest) applyEntityChange(cache, handler, change);
    },
    refetchQueries: "active",
    onQueryUpdated(query: ObservableQuery) {
      const affected = !!handler.affects && latest.some((change) => handler.affects!(query, change));
      // Unaffected queries still show what the cache now holds; only the refetch is skipped.
      return affected ? coalescedRefetch(query) : undefined;
    },
  };
}

export interface EntityNotification {
  id?: string;
  mutationType?: string | null;
  itemId?: string | null;
  itemType?: string | null;
  changedFields?: readonly string[] | null;
  item?: EntityRecord | null;
}

function isMutationType(value: unknown): value is MutationType {
  return value === "CREATE" || value === "UPDATE" || value === "DELETE";
}

function typenameOf(notification: EntityNotification): string | undefined {
  if (notification.item?.__typename) return notification.item.__typename;
  const type = notification.itemType;
  return type ? type.charAt(0) + type.slice(1).toLowerCase() : undefined;
}

/** Applies a pushed change to the cache and fetches again the open queries it affects. */
export async function notifyEntity(
  client: ApolloClient<unknown>,
  handler: EntityHandler,
  notification: EntityNotification | null | undefined,
): Promise<void> {
  if (!notification || !isMutationType(notification.mutationType)) return;
  const { cache } = client;
  const typename = typenameOf(notification);
  const previous =
    typename && notification.itemId ? (cachedEntity(cache, typename, notification.itemId) ?? null) : null;
  const change: EntityChange = {
    item: notification.item,
    itemId: notification.itemId,
    mutationType: notification.mutationType,
    changedFields: notification.changedFields,
    previous,
  };
  applyEntityChange(cache, handler, change);
  const affected = [...client.getObservableQueries("active").values()].filter(
    (query) => handler.affects?.(query, change) ?? false,
  );
  await Promise.all(affected.map((query) => coalescedRefetch(query)));
}
