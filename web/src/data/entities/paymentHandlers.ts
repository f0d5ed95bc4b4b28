// The cache steps of creator subscriptions, saved cards and payout accounts.
import type { ObservableQuery, Reference, StoreObject } from "@apollo/client";
import { fieldNameFromStoreName } from "@apollo/client/cache";
import { isServicePlanId } from "@/money";
import { cachedEntity, evictEntity, getRootEntityId } from "./cacheHelpers";
import { entityMutationOptions } from "./entityChanges";
import { queryName, queryVariable } from "./queryView";
import type { EntityChange, EntityHandler, EntityRecord, ServiceCache } from "./types";

function setUserField(cache: ServiceCache, userId: unknown, field: string, value: unknown): void {
  if (typeof userId !== "string") return;
  const id = cache.identify({ __typename: "User", id: userId });
  if (id) cache.modify({ id, fields: { [field]: () => value } });
}

/** The plan of another cached subscription of the viewer that is not canceled, else null. */
function remainingPlan(cache: ServiceCache, viewerId: string, leaving: string): string | null {
  const viewer = cachedEntity(cache, "User", viewerId);
  const lists = Object.entries(viewer ?? {}).filter(([field]) => fieldNameFromStoreName(field) === "subscriptions");
  for (const [, connection] of lists) {
    const nodes = (connection as { nodes?: { __ref?: string }[] } | null)?.nodes ?? [];
    for (const node of nodes) {
      const membership = (cache.extract() as Record<string, EntityRecord | undefined>)[node.__ref ?? ""];
      if (!membership || membership.id === leaving) continue;
      if (isServicePlanId(membership.vendorId as string) && membership.status !== "CANCELED") return membership.vendorId as string;
    }
  }
  return null;
}

function affectsSubscriptionQuery(query: ObservableQuery, change: EntityChange): boolean {
  const name = queryName(query);
  if (name === "ViewerSubscriptionsList") return true;
  const membership = change.item ?? change.previous;
  const onPlan = isServicePlanId(membership?.vendorId as string | undefined);
  return change.mutationType !== "UPDATE" && onPlan && (name === "ViewerAccount" || name === "ViewerUsage");
}

export const subscriptionHandler: EntityHandler = {
  create(cache, item) {
    setUserField(cache, item.vendorId, "isSubscribed", true);
    const viewerId = getRootEntityId(cache, "viewer");
    if (viewerId && isServicePlanId(item.vendorId as string)) setUserField(cache, viewerId, "servicePlan", item.vendorId);
  },
  delete(cache, id, previous) {
    const membership = previous ?? cachedEntity(cache, "Membership", id);
    setUserField(cache, membership?.vendorId, "isSubscribed", false);
    const viewerId = getRootEntityId(cache, "viewer");
    if (viewerId && isServicePlanId(membership?.vendorId as string | undefined)) setUserField(cache, viewerId, "servicePlan", remainingPlan(cache, viewerId, id));
    evictEntity(cache, "Membership", id);
  },
  affects: affectsSubscriptionQuery,
};

/** Adds the card to, or takes it out of, every cached `cards` list of its owner, whatever its page arguments. */
function updateCardLists(cache: ServiceCache, card: EntityRecord, action: "create" | "delete"): void {
  const ownerId = typeof card.userId === "string" ? cache.identify({ __typename: "User", id: card.userId }) : undefined;
  if (!ownerId || !card.id) return;
  cache.modify({
    id: ownerId,
    fields: {
      cards(value: unknown, { readField, toReference }) {
        const connection = value as { nodes?: Reference[] } | null;
        if (!connection || !Array.isArray(connection.nodes)) return value;
        const present = connection.nodes.some((node) => readField("id", node) === card.id);
        if (action === "delete") return present ? { ...connection, nodes: connection.nodes.filter((node) => readField("id", node) !== card.id) } : value;
        const reference = present ? undefined : toReference({ ...card, __typename: "Card" } as StoreObject);
        return reference ? { ...connection, nodes: [...connection.nodes, reference] } : value;
      },
    },
  });
}

export const cardHandler: EntityHandler = {
  create: (cache, item) => updateCardLists(cache, item, "create"),
  delete(cache, id, previous) {
    const card = previous ?? cachedEntity(cache, "Card", id);
    if (card) updateCardLists(cache, { ...card, id }, "delete");
    evictEntity(cache, "Card", id);
  },
};

function affectsPayoutQuery(query: ObservableQuery, change: EntityChange): boolean {
  if (queryName(query) !== "UserPayoutsList" || change.mutationType === "UPDATE") return false;
  const userId = queryVariable(query, "userId");
  const payoutUserId = (change.item ?? change.previous)?.userId;
  return !userId || !payoutUserId || userId === payoutUserId;
}

const payoutHandler: EntityHandler = {
  delete: (cache, id) => evictEntity(cache, "Payout", id),
  affects: affectsPayoutQuery,
};

// Subscriptions are created and deleted, never updated in place.
export const subscriptionMutationOptions = entityMutationOptions(subscriptionHandler, "Subscription", { create: "CREATE", delete: "DELETE" });
export const cardMutationOptions = entityMutationOptions(cardHandler, "Card");
export const payoutMutationOptions = entityMutationOptions(payoutHandler, "Payout");
