import type { ObservableQuery } from "@apollo/client";
import { ulid } from "ulid";
import { cachedEntity, evictEntity, updateEntityConnection } from "./cacheHelpers";
import { entityMutationOptions } from "./entityChanges";
import { queryName, queryVariable } from "./queryView";
import type { EntityChange, EntityHandler, EntityRecord, ServiceCache } from "./types";

const INTERACTION_QUERIES = ["DocDetail", "DocResponses", "DocInteractionsByComponent", "DocViewerInteractionsByComponent"];
const DOC_CONNECTIONS = ["viewerInteractions", "interactions"];

function updateDocConnections(cache: ServiceCache, interaction: EntityRecord, action: "create" | "delete"): void {
  if (typeof interaction.docId !== "string") return;
  updateEntityConnection(cache, { __typename: "Doc", id: interaction.docId }, DOC_CONNECTIONS, interaction, action);
}

function affectsInteractionQuery(query: ObservableQuery, change: EntityChange): boolean {
  if (!INTERACTION_QUERIES.includes(queryName(query) ?? "")) return false;
  const interaction = change.item ?? change.previous;
  const queryDocId = queryVariable(query, "docId");
  if (queryDocId && interaction?.docId && queryDocId !== interaction.docId) return false;
  if (change.mutationType === "UPDATE") return !change.changedFields || change.changedFields.includes("componentId");
  const queryComponentId = queryVariable(query, "componentId");
  return !queryComponentId || !interaction?.componentId || queryComponentId === interaction.componentId;
}

function optimisticInteractions(input: unknown): Record<string, unknown> {
  const inputs = (Array.isArray(input) ? input : [input]) as EntityRecord[];
  return {
    createInteraction: inputs.map((record) => ({
      __typename: "Interaction",
      id: `${ulid()}-optimistic`,
      userId: null,
      private: null,
      ...record,
      content: record.content ?? null,
      created: new Date().toISOString(),
    })),
  };
}

export const interactionHandler: EntityHandler = {
  create: (cache, item) => updateDocConnections(cache, item, "create"),
  delete(cache, id, previous) {
    const interaction = previous ?? cachedEntity(cache, "Interaction", id);
    if (interaction) updateDocConnections(cache, { ...interaction, id }, "delete");
    evictEntity(cache, "Interaction", id);
  },
  affects: affectsInteractionQuery,
  optimisticResponse: optimisticInteractions,
};

export const interactionMutationOptions = entityMutationOptions(interactionHandler, "Interaction");
