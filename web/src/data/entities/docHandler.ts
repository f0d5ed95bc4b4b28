import type { ObservableQuery } from "@apollo/client";
import { evictEntity } from "./cacheHelpers";
import { entityMutationOptions } from "./entityChanges";
import { queryData, queryName, queryVariable } from "./queryView";
import type { EntityChange, EntityHandler, EntityRecord } from "./types";

const COMPONENT_QUERIES = ["ComponentAccess", "DocInteractionsByComponent", "DocViewerInteractionsByComponent"];
const LIST_QUERIES = [
  "ViewerSharesList",
  "UserDocsList",
  "UserNavigationDocs",
  "DeviceDocsList",
  "DeviceNavigationDocs",
  "DocsList",
  "DocumentSearch",
  "ProjectDetail",
  "AppNavigationProjects",
];
// A change of owner, device or project may move the doc from one list to another.
const MOVING_FIELDS = ["userId", "deviceId", "projectId"];

function listOwner(query: ObservableQuery): EntityRecord | undefined {
  const data = queryData(query);
  return (data?.user ?? data?.device ?? data?.node) as EntityRecord | undefined;
}

function ownerHolds(owner: EntityRecord | undefined, docId: unknown): boolean {
  const nodes = (owner?.docs as { nodes?: EntityRecord[] } | undefined)?.nodes;
  return Array.isArray(nodes) && nodes.some((node) => node?.id === docId);
}

const unsetOrEqual = (a: unknown, b: unknown) => !a || !b || a === b;

function affectsDocQuery(query: ObservableQuery, change: EntityChange): boolean {
  const name = queryName(query) ?? "";
  if (COMPONENT_QUERIES.includes(name)) {
    const docId = queryVariable(query, "docId");
    return !change.itemId || !docId || docId === change.itemId;
  }
  if (!LIST_QUERIES.includes(name)) return false;
  if (!change.changedFields || change.changedFields.some((field) => MOVING_FIELDS.includes(field))) return true;
  const doc = change.item ?? change.previous;
  if (!doc) return true;
  const owner = listOwner(query);
  if (ownerHolds(owner, doc.id)) return true;
  switch (name) {
    case "ProjectDetail":
      return !doc.projectId || doc.projectId === queryVariable(query, "projectId");
    case "UserDocsList":
    case "UserNavigationDocs":
    case "DocumentSearch":
      return unsetOrEqual(doc.userId, owner?.id);
    case "DeviceDocsList":
    case "DeviceNavigationDocs":
      return unsetOrEqual(doc.deviceId, owner?.id);
    default:
      return true;
  }
}

export const docHandler: EntityHandler = {
  delete: (cache, id) => evictEntity(cache, "Doc", id),
  affects: affectsDocQuery,
};

export const docMutationOptions = entityMutationOptions(docHandler, "Doc");
