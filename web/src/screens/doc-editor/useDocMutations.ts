"use client";

import { useMutation } from "@apollo/client";
import { useCallback } from "react";
import { docMutationOptions } from "@/data";
import { CreateDoc, UpdateDoc } from "@/data/operations";
import { buildChatsInput, type DocSaveInput, type EditorDoc } from "./docFormModel";

/** The service's inputs of a save: the assistant's hand-over travels as the document's chats. */
export function serviceDocInput({ chatId, chatMessages, ...input }: DocSaveInput) {
  return { ...input, chats: buildChatsInput({ chatId, chatMessages }) };
}

export function useDocMutations() {
  const [createDoc] = useMutation<{ createDoc: EditorDoc[] }>(CreateDoc, docMutationOptions);
  const [updateDoc] = useMutation<{ updateDoc: EditorDoc[] }>(UpdateDoc, docMutationOptions);
  const create = useCallback(async (input: Record<string, unknown>) => (await createDoc({ variables: { input: [input] } })).data?.createDoc?.[0] ?? null, [createDoc]);
  const update = useCallback(async (id: string, input: DocSaveInput) => (await updateDoc({ variables: { input: [{ id, ...serviceDocInput(input) }] } })).data?.updateDoc?.[0] ?? null, [updateDoc]);
  return { create, update };
}
