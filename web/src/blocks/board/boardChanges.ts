"use client";

import { useApolloClient } from "@apollo/client";
import { useCallback, useRef, useState } from "react";
import { interactionMutationOptions } from "@/data/entities/interactionHandler";
import { CreateInteraction, DeleteInteraction, UpdateInteraction } from "@/data/operations";
import { errorText } from "@/feedback/errorText";

// Creating, changing and deleting a block's interactions (board cards, calendar events), one change at a time.

export interface ItemChanges {
  busy: boolean;
  create(docId: string, componentId: string, content: unknown): Promise<string | null>;
  update(id: string, content: unknown): Promise<string | null>;
  remove(id: string): Promise<string | null>;
}


/** The three changes; each resolves to null or the failure's text, and a change asked for while one runs is refused. */
export function useItemChanges(): ItemChanges {
  const client = useApolloClient();
  const running = useRef(false);
  const [busy, setBusy] = useState(false);

  const run = useCallback(
    async (mutation: typeof CreateInteraction, input: unknown): Promise<string | null> => {
      if (running.current) return null;
      running.current = true;
      setBusy(true);
      try {
        await client.mutate({ mutation, variables: { input: [input] }, ...interactionMutationOptions });
        return null;
      } catch (error) {
        return errorText(error);
      } finally {
        running.current = false;
        setBusy(false);
      }
    },
    [client],
  );

  return {
    busy,
    create: useCallback((docId, componentId, content) => run(CreateInteraction, { docId, componentId, content }), [run]),
    update: useCallback((id, content) => run(UpdateInteraction, { id, content }), [run]),
    remove: useCallback((id) => run(DeleteInteraction, { id }), [run]),
  };
}
