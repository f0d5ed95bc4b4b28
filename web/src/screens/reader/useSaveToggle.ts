"use client";

import { useMutation } from "@apollo/client";
import { useRef, useState } from "react";
import { ulid } from "ulid";
import { saveMutationOptions } from "@/data/entities/saveHandler";
import { CreateSave, DeleteSave } from "@/data/operations";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n/localisation";
import { isSaved, type ReaderDoc } from "./readerModel";

export const SAVE_FAILED = "Couldn't update your saved docs. Try again.";

/** Saves or unsaves the document; the cache shows the change at once and rolls it back when the service refuses. */
export function useSaveToggle(doc: ReaderDoc) {
  const [createSave] = useMutation(CreateSave, saveMutationOptions);
  const [deleteSave] = useMutation(DeleteSave, saveMutationOptions);
  const running = useRef(false);
  const [busy, setBusy] = useState(false);
  const saved = isSaved(doc);

  const toggle = async () => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    const now = new Date().toISOString();
    try {
      if (saved) {
        const saves = doc.viewerSaves?.nodes ?? [];
        await deleteSave({
          variables: { input: saves.map((save) => ({ id: save.id })) },
          optimisticResponse: { deleteSave: saves.map((save) => ({ __typename: "Save", userId: null, deviceId: null, created: null, doc, ...save, deleted: now })) },
        });
      } else {
        await createSave({
          variables: { input: [{ docId: doc.id }] },
          optimisticResponse: {
            createSave: [{ __typename: "Save", id: `${ulid()}-optimistic`, docId: doc.id, doc, created: now, userId: null, deviceId: null, deleted: null }],
          },
        });
      }
    } catch {
      Toast.show(__(SAVE_FAILED), { type: "error" });
    } finally {
      running.current = false;
      setBusy(false);
    }
  };

  return { saved, busy, toggle };
}
