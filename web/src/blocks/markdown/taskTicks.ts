"use client";

import { getApolloContext } from "@apollo/client";
import { useContext, useMemo } from "react";
import { interactionMutationOptions } from "@/data/entities/interactionHandler";
import { decodeJsonText } from "@/data/jsonText";
import { CreateInteraction, UpdateInteraction } from "@/data/operations";
import { useMdxDocument, useMdxPreview, type MdxDocumentRecord } from "@/documents/runtime/contexts";

const TASK_LIST_ITEM_KIND = "taskListItem";

/** A task-list tick as the reader's interaction with the document stores it. */
interface TaskTickContent {
  kind: typeof TASK_LIST_ITEM_KIND;
  source: "markdown";
  taskKey: string;
  checked: boolean;
  label: string | null;
}

interface StoredTick {
  /** null while the record is only a local placeholder. */
  id: string | null;
  checked: boolean;
}

export interface TaskTicks {
  stored(taskKey: string): StoredTick | null;
  /** Stores a tick: updates the stored record `id`, else creates one; answers the stored record's id. */
  save(taskKey: string, tick: { checked: boolean; label: string | null }, id: string | null): Promise<string>;
}

function tickOf(content: unknown): TaskTickContent | null {
  const value = typeof content === "string" ? decodeJsonText(content) : content;
  if (typeof value !== "object" || value === null) return null;
  const tick = value as Partial<TaskTickContent>;
  return tick.kind === TASK_LIST_ITEM_KIND && typeof tick.checked === "boolean" ? (tick as TaskTickContent) : null;
}

function storedTick(doc: MdxDocumentRecord, taskKey: string): StoredTick | null {
  for (const interaction of doc.viewerInteractions?.nodes ?? []) {
    if (interaction.componentId !== taskKey) continue;
    const tick = tickOf(interaction.content);
    if (tick) return { id: interaction.id.endsWith("-optimistic") ? null : interaction.id, checked: tick.checked };
  }
  return null;
}

interface SavedInteraction {
  id: string;
}

/** Where the view's task ticks are stored: the reader's interactions, except in previews and without a document. */
export function useTaskTicks(): TaskTicks | null {
  const doc = useMdxDocument();
  const preview = useMdxPreview();
  const { client } = useContext(getApolloContext());
  return useMemo(() => {
    const docId = doc?.id;
    if (!doc || !docId || preview || !client) return null;
    return {
      stored: (taskKey) => storedTick(doc, taskKey),
      async save(taskKey, { checked, label }, id) {
        const content: TaskTickContent = { kind: TASK_LIST_ITEM_KIND, source: "markdown", taskKey, checked, label };
        if (id) {
          const { data } = await client.mutate<{ updateInteraction: SavedInteraction[] }>({
            mutation: UpdateInteraction,
            variables: { input: [{ id, content }] },
            ...interactionMutationOptions,
          });
          return data?.updateInteraction[0]?.id ?? id;
        }
        const { data } = await client.mutate<{ createInteraction: SavedInteraction[] }>({
          mutation: CreateInteraction,
          variables: { input: [{ docId, componentId: taskKey, content }] },
          ...interactionMutationOptions,
        });
        const created = data?.createInteraction[0]?.id;
        if (!created) throw new Error("The tick was not stored");
        return created;
      },
    };
  }, [doc, preview, client]);
}
