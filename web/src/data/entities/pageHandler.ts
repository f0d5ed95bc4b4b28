import type { ObservableQuery } from "@apollo/client";
import { evictEntity } from "./cacheHelpers";
import { queryName, queryVariable } from "./queryView";
import type { EntityChange, EntityHandler, EntityRecord, ServiceCache } from "./types";

// Content edits leave the page outline as it is; only these fields reshape it.
const OUTLINE_FIELDS = ["parentPageId", "slug", "position"];

function mirrorRootContent(cache: ServiceCache, page: EntityRecord): void {
  if (!page.isRoot || typeof page.docId !== "string" || typeof page.content !== "string") return;
  const id = cache.identify({ __typename: "Doc", id: page.docId });
  if (id) cache.modify({ id, fields: { content: () => page.content } });
}

function affectsPageQuery(query: ObservableQuery, change: EntityChange): boolean {
  const name = queryName(query);
  if (name !== "Doc" && name !== "DocDetail") return false;
  const page = change.item ?? change.previous;
  if (page?.docId && page.docId !== queryVariable(query, "docId")) return false;
  if (change.mutationType === "UPDATE" && change.changedFields) {
    return change.changedFields.some((field) => OUTLINE_FIELDS.includes(field));
  }
  return true;
}

export const pageHandler: EntityHandler = {
  create: mirrorRootContent,
  update: mirrorRootContent,
  delete: (cache, id) => evictEntity(cache, "Page", id),
  affects: affectsPageQuery,
};
