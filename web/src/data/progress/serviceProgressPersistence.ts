import type { ApolloClient, DocumentNode, Reference, StoreObject } from "@apollo/client";
import { CreateInteraction, fragmentDocument, UpdateInteraction } from "@/data/operations";
import { PROGRESS_COMPONENT_ID, type ProgressInteraction } from "@/documents/progress/docRuntimeRecord";
import type { DocumentProgressPersistence } from "@/documents/progress/progressPersistence";

const PROGRESS_LISTS = ["viewerInteractions", "interactions"] as const;

interface Connection {
  nodes?: Reference[];
  totalCount?: number;
}

/** Puts the progress interaction first in the document's cached lists, in place of its older copy. */
export function writeCachedProgress(client: ApolloClient<unknown>, docId: string, interaction: ProgressInteraction): void {
  const { cache } = client;
  const docRef = cache.identify({ __typename: "Doc", id: docId });
  if (!docRef) return;
  const reference = cache.writeFragment({
    fragment: fragmentDocument("InteractionItem"),
    fragmentName: "InteractionItem",
    data: { __typename: "Interaction", userId: null, private: null, created: null, ...interaction, docId, componentId: PROGRESS_COMPONENT_ID },
  });
  if (!reference) return;
  cache.modify({
    id: docRef,
    fields: Object.fromEntries(
      PROGRESS_LISTS.map((field) => [
        field,
        (value: unknown, { readField }: { readField: (name: string, from: Reference | StoreObject) => unknown }) => {
          const connection = value as Connection | null;
          if (!connection || !Array.isArray(connection.nodes)) return value;
          const replaced = (node: Reference) => readField("id", node) === interaction.id || readField("componentId", node) === PROGRESS_COMPONENT_ID;
          const had = connection.nodes.some(replaced);
          const next: Connection = { ...connection, nodes: [reference, ...connection.nodes.filter((node) => !replaced(node))] };
          if (!had && typeof connection.totalCount === "number") next.totalCount = connection.totalCount + 1;
          return next;
        },
      ]),
    ),
  });
}

type ProgressAnswer = Record<string, unknown>;

function firstAnswer(data: ProgressAnswer | null | undefined, field: string): ProgressInteraction {
  const answer = (data?.[field] as ProgressInteraction[] | undefined)?.[0];
  if (!answer) throw new Error("The service answered no interaction");
  return answer;
}

/** The reader's progress through the interaction operations; the cached lists are kept by writeCachedProgress. */
export function createServiceProgressPersistence(client: ApolloClient<unknown>, persist: () => Promise<void> | void): DocumentProgressPersistence {
  const send = async (mutation: DocumentNode, field: string, input: unknown, optimistic: ProgressInteraction) => {
    const { data } = await client.mutate<ProgressAnswer>({
      mutation,
      variables: { input: [input] },
      optimisticResponse: { [field]: [{ __typename: "Interaction", userId: null, private: null, created: null, ...optimistic }] },
    });
    return firstAnswer(data, field);
  };
  return {
    createInteraction: (input, optimistic) => send(CreateInteraction, "createInteraction", input, optimistic),
    updateInteraction: (input, optimistic) => send(UpdateInteraction, "updateInteraction", input, optimistic),
    writeCachedProgress: (docId, interaction) => writeCachedProgress(client, docId, interaction),
    persistCache: persist,
  };
}
