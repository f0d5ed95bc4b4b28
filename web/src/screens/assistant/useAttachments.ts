"use client";

// The composer's attachments: each file goes through the upload sheet of its kind and shows its progress until its
// address is known.
import { useCallback, useMemo, useRef, useState, type RefObject } from "react";
import { createBrowserAsset, type Asset, type MediaFileRecord, type MediaInputHandle, type MediaInputProps } from "@/data";
import { createDocumentAsset } from "@/data/uploads/assets";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n";
import { admitFiles, createRepeatGuard, MAX_ATTACHMENTS, uploadSheetFor, type UploadSheet } from "./attachmentRules";
import type { ChatAttachment } from "./chatModel";
import { errorText } from "@/feedback/errorText";

export interface PendingAttachment {
  key: string;
  name: string;
  mimeType: string;
  progress: number;
  attachment: ChatAttachment | null;
}

/** The three sheets and the media type each one offers. */
const SHEET_MEDIA_TYPES: Record<UploadSheet, string> = { media: "Media", audio: "Audio", files: "File" };

export interface AttachmentSheet {
  kind: UploadSheet;
  ref: RefObject<MediaInputHandle | null>;
  props: MediaInputProps;
}

let nextKey = 0;

const toAttachment = (record: MediaFileRecord, asset: Asset): ChatAttachment => ({
  id: record.id,
  kind: record.kind ?? "file",
  mimeType: record.mimeType ?? asset.mimeType ?? "application/octet-stream",
  name: record.name ?? asset.name ?? record.id,
  size: record.size ?? asset.size ?? 0,
  uri: record.uri ?? "",
  width: record.width ?? null,
  height: record.height ?? null,
  localUri: record.localUri ?? null,
});

function assetFor(file: File, sheet: UploadSheet): Asset {
  if (sheet !== "media") return createDocumentAsset(file, sheet === "audio" ? "audio" : "file");
  return createBrowserAsset(file, 0, { isSupportedMimeType: () => true }) ?? createDocumentAsset(file, "file");
}

export function useAttachments() {
  const [items, setItems] = useState<PendingAttachment[]>([]);
  const itemsRef = useRef(items);
  itemsRef.current = items;
  const isRepeat = useRef(createRepeatGuard()).current;
  // Uploads are told apart by their file, which the sheet hands back with every report.
  const keys = useRef(new WeakMap<Blob, string>()).current;
  const media = useRef<MediaInputHandle | null>(null);
  const audio = useRef<MediaInputHandle | null>(null);
  const files = useRef<MediaInputHandle | null>(null);

  const update = useCallback((key: string, change: (item: PendingAttachment) => PendingAttachment | null) => {
    setItems((current) => current.flatMap((item) => (item.key === key ? (change(item) ?? []) : [item])));
  }, []);

  const start = useCallback(
    (asset: Asset): string => {
      const key = `attachment-${++nextKey}`;
      if (asset.file) keys.set(asset.file, key);
      const item = { key, name: asset.name ?? "", mimeType: asset.mimeType ?? "", progress: 0, attachment: null };
      itemsRef.current = [...itemsRef.current, item];
      setItems((current) => [...current, item]);
      return key;
    },
    [keys],
  );

  const sheets = useMemo<AttachmentSheet[]>(() => {
    const keyOf = (asset: Asset) => (asset.file ? keys.get(asset.file) : undefined);
    const props: MediaInputProps = {
      onLoading: (asset) => {
        if (!asset) return;
        const key = keyOf(asset) ?? start(asset);
        update(key, (item) => ({ ...item, progress: Math.round(asset.progress * 100) }));
      },
      onUploadSuccess: (record, _medias, asset) => {
        const key = keyOf(asset);
        if (key) update(key, (item) => ({ ...item, progress: 100, attachment: toAttachment(record, asset) }));
      },
      onError: (error, asset) => {
        const key = keyOf(asset);
        if (key) update(key, () => null);
        Toast.show(errorText(error, __("Unable to attach the file.")), { type: "error" });
      },
    };
    const refs = { media, audio, files };
    return (Object.keys(SHEET_MEDIA_TYPES) as UploadSheet[]).map((kind) => ({ kind, ref: refs[kind], props: { ...props, mediaType: SHEET_MEDIA_TYPES[kind] } }));
  }, [keys, start, update]);

  const refuseOverflow = () => Toast.show(__("A maximum of %s attachments is allowed per request", MAX_ATTACHMENTS), { type: "error" });

  /** Files from a drop or a paste, each to the sheet of its kind; a repeated batch is ignored, those past the limit refused. */
  const add = useCallback(
    (dropped: File[]) => {
      if (dropped.length === 0 || isRepeat(dropped)) return;
      const { accepted, refused } = admitFiles(dropped, itemsRef.current.length);
      if (refused) refuseOverflow();
      const handles = { media, audio, files };
      for (const file of accepted) {
        const sheet = uploadSheetFor(file);
        const asset = assetFor(file, sheet);
        start(asset);
        void handles[sheet].current?.uploadAsset(asset);
      }
    },
    [isRepeat, start],
  );

  /** Opens a sheet's chooser, unless the request already holds all it may. */
  const choose = useCallback((sheet: UploadSheet) => {
    if (itemsRef.current.length >= MAX_ATTACHMENTS) return refuseOverflow();
    ({ media, audio, files })[sheet].current?.open();
  }, []);

  const remove = useCallback((key: string) => setItems((current) => current.filter((item) => item.key !== key)), []);
  const clear = useCallback(() => setItems([]), []);
  const ready = items.flatMap((item) => (item.attachment ? [item.attachment] : []));
  return { items, ready, uploading: items.some((item) => !item.attachment), sheets, add, choose, remove, clear };
}
