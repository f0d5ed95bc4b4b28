// Cache steps of organizations (accounts the viewer creates), projects and their sources.
import type { ObservableQuery } from "@apollo/client";
import { evictEntity, getRootEntityId, updateEntityConnection } from "./cacheHelpers";
import { entityMutationOptions } from "./entityChanges";
import { queryName, queryVariable } from "./queryView";
import type { EntityChange, EntityHandler } from "./types";

export const userHandler: EntityHandler = {
  create(cache, item) {
    const viewerId = getRootEntityId(cache, "viewer");
    if (viewerId) updateEntityConnection(cache, { __typename: "User", id: viewerId }, ["organizations"], item, "create");
  },
  delete: (cache, id) => evictEntity(cache, "User", id),
  affects: (query: ObservableQuery, change: EntityChange) => queryName(query) === "Viewer" && change.mutationType !== "UPDATE",
};

export const userMutationOptions = entityMutationOptions(userHandler, "User");

const PROJECT_QUERIES = ["AppNavigationProjects", "ProjectDetail", "ProjectsList"];

export const projectHandler: EntityHandler = {
  delete: (cache, id) => evictEntity(cache, "Project", id),
  affects: (query: ObservableQuery) => PROJECT_QUERIES.includes(queryName(query) ?? ""),
};

export const projectMutationOptions = entityMutationOptions(projectHandler, "Project");

export const sourceHandler: EntityHandler = {
  delete: (cache, id) => evictEntity(cache, "Source", id),
  affects(query: ObservableQuery, change: EntityChange) {
    if (queryName(query) !== "ProjectDetail") return false;
    const projectId = (change.item ?? change.previous)?.projectId;
    return !projectId || projectId === queryVariable(query, "projectId");
  },
};

export const sourceMutationOptions = entityMutationOptions(sourceHandler, "Source");
