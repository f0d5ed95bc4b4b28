import type { ObservableQuery } from "@apollo/client";
import { evictEntity } from "./cacheHelpers";
import { entityMutationOptions } from "./entityChanges";
import { queryData, queryName, queryVariable } from "./queryView";
import type { EntityChange, EntityHandler, EntityRecord } from "./types";

function docBelongsToProject(query: ObservableQuery, projectId: unknown): boolean {
  const doc = queryData(query)?.node as EntityRecord | null | undefined;
  if (!doc) return true;
  const docProject = doc.projectId ?? (doc.project as EntityRecord | null | undefined)?.id;
  return docProject === projectId;
}

function affectsShareQuery(query: ObservableQuery, change: EntityChange): boolean {
  const share = change.item ?? change.previous;
  switch (queryName(query)) {
    case "ViewerSharesList":
      return true;
    case "AppNavigationProjects":
    case "ProjectsList":
      return !share || !!share.projectId;
    case "ProjectEdit":
    case "ProjectDetail":
      return !share || queryVariable(query, "projectId") === share.projectId;
    case "Doc":
    case "DocDetail":
      if (!share) return true;
      if (share.docId) return share.docId === queryVariable(query, "docId");
      return docBelongsToProject(query, share.projectId);
    default:
      return false;
  }
}

export const shareHandler: EntityHandler = {
  delete: (cache, id) => evictEntity(cache, "Share", id),
  affects: affectsShareQuery,
};

export const shareMutationOptions = entityMutationOptions(shareHandler, "Share");
