import type { ObservableQuery, Reference, StoreObject } from "@apollo/client";
import { evictEntity } from "./cacheHelpers";
import { entityMutationOptions } from "./entityChanges";
import { queryName, queryVariable } from "./queryView";
import type { EntityChange, EntityHandler, EntityRecord, ServiceCache } from "./types";

const COMMENT_QUERIES = ["DocCommentsList", "DocDetail"];

/** Appends the comment to every loaded page of its document's comments, keeping the count in step. */
function addToDocComments(cache: ServiceCache, comment: EntityRecord): void {
  if (typeof comment.docId !== "string" || !comment.id) return;
  const docId = cache.identify({ __typename: "Doc", id: comment.docId });
  if (!docId) return;
  cache.modify({
    id: docId,
    fields: {
      comments(value: unknown, { readField, toReference }) {
        const connection = value as { nodes?: Reference[]; totalCount?: unknown } | null;
        if (!connection || typeof connection !== "object") return value;
        const next: Record<string, unknown> = { ...connection };
        if (Array.isArray(connection.nodes)) {
          if (connection.nodes.some((node) => readField("id", node) === comment.id)) return value;
          const reference = toReference(comment as StoreObject);
          if (reference) next.nodes = [...connection.nodes, reference];
        }
        if (typeof connection.totalCount === "number") next.totalCount = connection.totalCount + 1;
        return next;
      },
    },
  });
}

function affectsCommentQuery(query: ObservableQuery, change: EntityChange): boolean {
  if (change.mutationType === "UPDATE" || !COMMENT_QUERIES.includes(queryName(query) ?? "")) return false;
  const docId = queryVariable(query, "docId");
  const comment = change.item ?? change.previous;
  return !docId || !comment?.docId || docId === comment.docId;
}

export const commentHandler: EntityHandler = {
  create: addToDocComments,
  delete: (cache, id) => evictEntity(cache, "Comment", id),
  affects: affectsCommentQuery,
};

export const commentMutationOptions = entityMutationOptions(commentHandler, "Comment");
