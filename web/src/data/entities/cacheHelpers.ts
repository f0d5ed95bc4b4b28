// Cache steps shared by the entity handlers and the realtime channel.
import { isReference, type ApolloClient, type Reference, type StoreObject } from "@apollo/client";
import type { EntityRecord, ServiceCache } from "./types";

type NormalizedRecords = Record<string, StoreObject | undefined>;

const DOC_PARTS = ["Page", "Version", "Share", "Chat", "Comment", "Interaction"];
const RECOVERED_TYPES = ["Doc", ...DOC_PARTS];

function records(cache: ServiceCache): NormalizedRecords {
  return cache.extract() as NormalizedRecords;
}

function cachedOfType(cache: ServiceCache, typenames: readonly string[]): StoreObject[] {
  return Object.values(records(cache)).filter(
    (record): record is StoreObject => !!record && typenames.includes(String(record.__typename)),
  );
}

function evictRecord(cache: ServiceCache, record: StoreObject, broadcast = true): void {
  const id = cache.identify(record);
  if (id) cache.evict({ id, broadcast });
}

/** The cached normalised record of an entity, when there is one. */
export function cachedEntity(cache: ServiceCache, typename: string, id: string): EntityRecord | undefined {
  const key = cache.identify({ __typename: typename, id });
  return key ? (records(cache)[key] as EntityRecord | undefined) : undefined;
}

/** Removes an entity and what belongs to it: a page's subpages and versions, a doc's parts. */
export function evictEntity(cache: ServiceCache, typename: string, id: string): void {
  if (typename === "Page") {
    const pages = cachedOfType(cache, ["Page"]);
    const tree = new Set([id]);
    for (let grew = true; grew; ) {
      grew = false;
      for (const page of pages) {
        if (!tree.has(String(page.id)) && tree.has(String(page.parentPageId))) {
          tree.add(String(page.id));
          grew = true;
        }
      }
    }
    for (const page of pages) if (tree.has(String(page.id))) evictRecord(cache, page);
    for (const version of cachedOfType(cache, ["Version"])) {
      if (tree.has(String(version.pageId))) evictRecord(cache, version);
    }
  } else if (typename === "Doc") {
    for (const part of cachedOfType(cache, DOC_PARTS)) if (part.docId === id) evictRecord(cache, part);
  }
  evictRecord(cache, { __typename: typename, id });
  cache.gc();
}

/** The id of the entity a root query field holds. */
export function getRootEntityId(cache: ServiceCache, fieldName: string): string | undefined {
  const all = records(cache);
  const value = all.ROOT_QUERY?.[fieldName] as Reference | EntityRecord | null | undefined;
  if (!value) return undefined;
  const id = isReference(value) ? all[value.__ref]?.id : value.id;
  return typeof id === "string" ? id : undefined;
}

/** Forgets every cached doc and its parts without telling the screens, then fetches the open queries again. */
export async function recoverEntities(client: ApolloClient<unknown>): Promise<void> {
  const { cache } = client;
  for (const record of cachedOfType(cache, RECOVERED_TYPES)) evictRecord(cache, record, false);
  cache.gc();
  await client.refetchQueries({ include: "active" });
}

/**
 * Adds an item to, or removes it from, the argument-less connections of its owner (filtered or paged lists
 * stored with arguments are left alone), keeping a numeric `totalCount` in step.
 */
export function updateEntityConnection(
  cache: ServiceCache,
  owner: EntityRecord,
  fieldNames: readonly string[],
  item: EntityRecord,
  action: "create" | "delete",
): void {
  const ownerId = cache.identify(owner as StoreObject);
  if (!ownerId || !owner.id) return;
  const fields = Object.fromEntries(
    fieldNames.map((fieldName) => [
      fieldName,
      (value: unknown, { storeFieldName, readField, toReference }: ModifierDetails) => {
        if (storeFieldName !== fieldName || !value || typeof value !== "object") return value;
        const connection = value as { nodes?: unknown; totalCount?: unknown };
        if (!Array.isArray(connection.nodes)) return value;
        const nodes = connection.nodes as Reference[];
        const present = nodes.some((node) => readField("id", node) === item.id);
        if (present === (action === "create")) return value;
        let nextNodes: Reference[];
        if (action === "create") {
          const reference = toReference(item as StoreObject);
          if (!reference) return value;
          nextNodes = [...nodes, reference];
        } else {
          nextNodes = nodes.filter((node) => readField("id", node) !== item.id);
        }
        const step = action === "create" ? 1 : -1;
        const next: Record<string, unknown> = { ...connection, nodes: nextNodes };
        if (typeof connection.totalCount === "number") next.totalCount = Math.max(0, connection.totalCount + step);
        return next;
      },
    ]),
  );
  cache.modify({ id: ownerId, fields });
}

interface ModifierDetails {
  storeFieldName: string;
  readField: (fieldName: string, from: Reference | StoreObject) => unknown;
  toReference: (value: StoreObject) => Reference | undefined;
}
