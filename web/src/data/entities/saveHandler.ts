import type { ObservableQuery, Reference, StoreObject } from "@apollo/client";
import { evictEntity } from "./cacheHelpers";
import { entityMutationOptions } from "./entityChanges";
import { queryName, queryVariable } from "./queryView";
import type { EntityChange, EntityHandler, EntityRecord, ServiceCache } from "./types";

const SAVE_QUERIES = ["ViewerSavesList", "DeviceSavesList", "DocDetail", "Doc"];

/** Adds the save to, or takes it out of, its document's `viewerSaves` (whatever arguments they were read with). */
function updateViewerSaves(cache: ServiceCache, save: EntityRecord, action: "create" | "delete"): void {
  if (typeof save.docId !== "string" || !save.id) return;
  const docId = cache.identify({ __typename: "Doc", id: save.docId });
  if (!docId) return;
  cache.modify({
    id: docId,
    fields: {
      viewerSaves(value: unknown, { readField, toReference }) {
        const connection = value as { nodes?: Reference[] } | null;
        if (!connection || !Array.isArray(connection.nodes)) return value;
        const present = connection.nodes.some((node) => readField("id", node) === save.id);
        if (action === "delete") return present ? { ...connection, nodes: connection.nodes.filter((node) => readField("id", node) !== save.id) } : value;
        const reference = present ? undefined : toReference(save as StoreObject);
        return reference ? { ...connection, nodes: [...connection.nodes, reference] } : value;
      },
    },
  });
}

function affectsSaveQuery(query: ObservableQuery, change: EntityChange): boolean {
  if (!SAVE_QUERIES.includes(queryName(query) ?? "")) return false;
  const docId = queryVariable(query, "docId");
  const save = change.item ?? change.previous;
  return !docId || !save?.docId || docId === save.docId;
}

const saveHandler: EntityHandler = {
  create: (cache, item) => updateViewerSaves(cache, item, "create"),
  delete(cache, id, previous) {
    updateViewerSaves(cache, { ...(previous ?? {}), id }, "delete");
    evictEntity(cache, "Save", id);
  },
  affects: affectsSaveQuery,
};

export const saveMutationOptions = entityMutationOptions(saveHandler, "Save");
