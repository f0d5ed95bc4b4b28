"use client";

// The composer's attachments: each file uploads at once and shows its progress until its address is known.
import { useMutation } from "@apollo/client";
import { useCallback, useRef, useState } from "react";
import { createBrowserAsset, upload } from "@/data";
import { CreateSignedUrl } from "@/data/operations";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n";
import { admitFiles, createRepeatGuard, MAX_ATTACHMENTS } from "./attachmentRules";
import type { ChatAttachment } from "./chatModel";

export interface PendingAttachment {
  key: string;
  name: string;
  mimeType: string;
  progress: number;
  attachment: ChatAttachment | null;
}

let nextKey = 0;

export function useAttachments() {
  const [items, setItems] = useState<PendingAttachment[]>([]);
  const itemsRef = useRef(items);
  itemsRef.current = items;
  const isRepeat = useRef(createRepeatGuard()).current;
  const [createSignedUrl] = useMutation(CreateSignedUrl);

  const update = useCallback((key: string, change: (item: PendingAttachment) => PendingAttachment | null) => {
    setItems((current) => current.flatMap((item) => (item.key === key ? (change(item) ?? []) : [item])));
  }, []);

  const uploadOne = useCallback(
    async (file: File) => {
      const key = `attachment-${++nextKey}`;
      setItems((current) => [...current, { key, name: file.name, mimeType: file.type, progress: 0, attachment: null }]);
      try {
        const asset = createBrowserAsset(file, 0, { isSupportedMimeType: () => true }) ?? { file, name: file.name, mimeType: file.type || "application/octet-stream", size: file.size };
        const record = await upload({ asset, createSignedUrl, onProgress: (fraction) => update(key, (item) => ({ ...item, progress: Math.round(fraction * 100) })) });
        const attachment: ChatAttachment = {
          id: record.id,
          kind: record.kind ?? "file",
          mimeType: record.mimeType ?? file.type,
          name: record.name ?? file.name,
          size: record.size ?? file.size,
          uri: record.uri ?? "",
          width: record.width ?? null,
          height: record.height ?? null,
          localUri: record.localUri ?? null,
        };
        update(key, (item) => ({ ...item, progress: 100, attachment }));
      } catch (error) {
        update(key, () => null);
        Toast.show(error instanceof Error && error.message ? error.message : __("Unable to attach the file."), { type: "error" });
      }
    },
    [createSignedUrl, update],
  );

  /** Files from a drop, a paste or a picker; a repeated batch is ignored, those past the limit refused. */
  const add = useCallback(
    (files: File[], { fromDrop = false }: { fromDrop?: boolean } = {}) => {
      if (files.length === 0 || (fromDrop && isRepeat(files))) return;
      const { accepted, refused } = admitFiles(files, itemsRef.current.length);
      if (refused) Toast.show(__("A maximum of %s attachments is allowed per request", MAX_ATTACHMENTS), { type: "error" });
      accepted.forEach((file) => void uploadOne(file));
    },
    [isRepeat, uploadOne],
  );

  const remove = useCallback((key: string) => setItems((current) => current.filter((item) => item.key !== key)), []);
  const clear = useCallback(() => setItems([]), []);
  const ready = items.flatMap((item) => (item.attachment ? [item.attachment] : []));
  return { items, ready, uploading: items.some((item) => !item.attachment), add, remove, clear, full: items.length >= MAX_ATTACHMENTS };
}
