"use client";

import { getApolloContext, type ApolloClient } from "@apollo/client";
import { useCallback, useContext, useMemo } from "react";
import { interactionHandler, interactionMutationOptions } from "@/data/entities/interactionHandler";
import { CreateInteraction, DeleteInteraction } from "@/data/operations";
import { useMdxDocument, useMdxPreview } from "@/documents/runtime/contexts";
import { useOptionalResolvedMdxReferenceId, type ReferenceInput } from "@/documents/runtime/referenceHooks";
import { getInteractionComponentId } from "@/documents/runtime/references";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n/localisation";
import { componentInteractions, OPTIMISTIC_SUFFIX, type StoredInteraction } from "./interactionContent";
import { errorMessage } from "@/feedback/errorText";

// What every answer block (questions, polls, bookings, payments) shares: the id its answers are stored under,
// its last answer, storing a new answer and deleting one.

export interface AnswerInteractions {
  /** The id the block's answers are stored under; null without a name to derive it from. */
  componentId: string | null;
  /** The newest stored answer (possibly a local placeholder), or null. */
  lastAnswer: StoredInteraction | null;
  /** Every stored answer of the block, newest first. */
  interactions: StoredInteraction[];
  /** In previews the block is inert. */
  preview: boolean;
  /** Stores a new answer; resolves false when the service refused it. */
  submit(content: unknown): Promise<boolean>;
  /** Deletes one answer; resolves false when the service refused. */
  remove(id: string): Promise<boolean>;
}

type Client = ApolloClient<unknown>;

function failureText(error: unknown): string | undefined {
  return errorMessage(error) ?? undefined;
}

async function createAnswer(client: Client, docId: string, componentId: string, content: unknown): Promise<boolean> {
  const input = [{ docId, componentId, content }];
  try {
    await client.mutate({
      mutation: CreateInteraction,
      variables: { input },
      optimisticResponse: interactionHandler.optimisticResponse?.(input),
      ...interactionMutationOptions,
    });
    return true;
  } catch (error) {
    Toast.show(__("Your answer was not saved"), { type: "error", subTitle: failureText(error) });
    return false;
  }
}

async function deleteAnswer(client: Client, id: string): Promise<boolean> {
  if (id.endsWith(OPTIMISTIC_SUFFIX)) return false;
  try {
    await client.mutate({ mutation: DeleteInteraction, variables: { input: [{ id }] }, ...interactionMutationOptions });
    Toast.show(__("Interaction deleted"), { type: "success" });
    return true;
  } catch (error) {
    Toast.show(__("Could not delete the interaction"), { type: "error", subTitle: failureText(error) });
    return false;
  }
}

/** The stored answers of an answer block named `componentName` with the author's `reference` texts. */
export function useAnswerInteractions(componentName: string, reference: ReferenceInput): AnswerInteractions {
  const doc = useMdxDocument();
  const preview = useMdxPreview();
  const { client } = useContext(getApolloContext());
  const resolved = useOptionalResolvedMdxReferenceId(componentName, reference);
  const componentId = resolved ? getInteractionComponentId(componentName, resolved) : null;
  const docId = doc?.id ?? null;
  const nodes = doc?.viewerInteractions?.nodes;
  const interactions = useMemo(() => (preview ? [] : componentInteractions(nodes, componentId)), [preview, nodes, componentId]);
  const live = !preview && client !== undefined && docId !== null && componentId !== null;

  const submit = useCallback(
    (content: unknown) => (live ? createAnswer(client as Client, docId, componentId, content) : Promise.resolve(false)),
    [live, client, docId, componentId],
  );
  const remove = useCallback((id: string) => (live ? deleteAnswer(client as Client, id) : Promise.resolve(false)), [live, client]);

  return { componentId, lastAnswer: interactions[0] ?? null, interactions, preview, submit, remove };
}
