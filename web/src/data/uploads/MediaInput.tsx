"use client";

import { useMutation } from "@apollo/client";
import { forwardRef, useImperativeHandle, useRef, type ChangeEvent } from "react";
import { __ } from "@/i18n";
import { CreateSignedUrl } from "@/data/operations";
import { createBrowserAsset, createDocumentAsset, typedFile, type Asset } from "./assets";
import type { MediaFileRecord } from "./media";
import upload, { uploadTarget, type CreateSignedUrlMutation } from "./upload";

const IMAGES = "image/*";
const VIDEOS = "video/mp4,video/quicktime,video/x-m4v,video/*";

interface MediaTypeEntry {
  picker: "imageLibrary" | "documentPicker";
  accept: string | string[];
  /** Read when shown, so that a language change applies. */
  title: () => string;
}

const MEDIA_TYPES: Record<string, MediaTypeEntry> = {
  Media: { picker: "imageLibrary", accept: `${IMAGES},${VIDEOS}`, title: () => __("Choose Photo or Video") },
  Image: { picker: "imageLibrary", accept: IMAGES, title: () => __("Choose Image") },
  Photos: { picker: "imageLibrary", accept: IMAGES, title: () => __("Choose Image") },
  Video: { picker: "imageLibrary", accept: VIDEOS, title: () => __("Choose Video") },
  Audio: { picker: "documentPicker", accept: "audio/*", title: () => __("Choose Audio") },
  File: { picker: "documentPicker", accept: ["*/*", "application/pdf"], title: () => __("Choose File") },
  PDF: { picker: "documentPicker", accept: "application/pdf", title: () => __("Choose PDF") },
};

export interface MediaInputHandle {
  open(): void;
  close(): void;
  openImageLibrary(): void;
  openDocumentPicker(): Promise<void>;
  uploadAsset(asset: Asset): Promise<void>;
}

export interface PreparedImage {
  file: File;
  width: number;
  height: number;
}

export interface MediaInputProps {
  docId?: string;
  fieldName?: string;
  medias?: MediaFileRecord[];
  mediaType?: string;
  private?: boolean;
  /** The asset that was uploaded comes last, for hosts with several uploads under way. */
  onUploadSuccess?: (record: MediaFileRecord, medias: MediaFileRecord[], asset: Asset) => void;
  onError?: (error: unknown, asset: Asset) => void;
  onLoading?: (asset: (Asset & { progress: number }) | null) => void;
  /** A step between choosing and uploading a picture (such as cropping it), answering the picture and its size; null drops the choice. */
  prepareImage?: (file: File) => Promise<PreparedImage | null>;
}

/** The chooser's filter: the accepted types, or none when any file will do. */
function chooserAccept(accept: string | string[]): string | undefined {
  const types = Array.isArray(accept) ? accept : accept.split(",");
  return types.includes("*/*") ? undefined : types.join(",");
}

/**
 * The media picker: the system file chooser for every media type. The platform's document picker answers
 * cancelled on the desktop, so documents (files, PDFs, audio) are chosen with the same chooser, filtered to their
 * types; a file the system cannot type is still a file.
 */
export const MediaInput = forwardRef<MediaInputHandle, MediaInputProps>(function MediaInput(
  { docId, fieldName, medias = [], mediaType = "Image", private: isPrivate = false, onUploadSuccess, onError, onLoading, prepareImage },
  ref,
) {
  const entry = MEDIA_TYPES[mediaType] ?? MEDIA_TYPES.Image;
  const chooser = useRef<HTMLInputElement>(null);
  const [createSignedUrl] = useMutation(CreateSignedUrl);

  const uploadAsset = async (asset: Asset) => {
    const target = uploadTarget(isPrivate, docId, fieldName);
    if (!target.ok) {
      onError?.(target.error, asset);
      return;
    }
    onLoading?.({ ...asset, progress: 0 });
    try {
      const record = await upload({
        asset,
        createSignedUrl: createSignedUrl as unknown as CreateSignedUrlMutation,
        privateTarget: target.privateTarget,
        onProgress: (progress) => onLoading?.({ ...asset, progress }),
      });
      onUploadSuccess?.(record, [...medias, record], asset);
    } catch (error) {
      onError?.(error, asset);
    } finally {
      onLoading?.(null);
    }
  };

  const openImageLibrary = () => chooser.current?.click();

  const openDocumentPicker = async () => chooser.current?.click();

  useImperativeHandle(ref, () => ({
    // The desktop has no camera item, so the one item runs at once and no menu is shown.
    open: () => void (entry.picker === "imageLibrary" ? openImageLibrary() : openDocumentPicker()),
    // Nothing to close: no menu is ever shown.
    close: () => {},
    openImageLibrary,
    openDocumentPicker,
    uploadAsset,
  }));

  const onChosen = async (event: ChangeEvent<HTMLInputElement>) => {
    const picked = event.target.files?.[0];
    event.target.value = "";
    if (!picked) return;
    // A file the system could not type is typed by its extension, or refused with a word.
    const typed = typedFile(picked);
    if (!typed.ok) {
      onError?.(typed.error, { file: picked, name: picked.name, fileName: picked.name, size: picked.size });
      return;
    }
    const chosen = typed.file;
    const images = entry.picker === "imageLibrary";
    const prepared = images && prepareImage && chosen.type.startsWith("image/") ? await prepareImage(chosen) : { file: chosen };
    if (!prepared) return;
    // The image chooser offers only images and videos, typed by now.
    const asset = images ? createBrowserAsset(prepared.file, 0, { isSupportedMimeType: () => true }) : createDocumentAsset(prepared.file, mediaType === "Audio" ? "audio" : "file");
    if (asset) void uploadAsset("width" in prepared ? { ...asset, width: prepared.width, height: prepared.height } : asset);
  };

  return (
    <input
      ref={chooser}
      type="file"
      hidden
      accept={chooserAccept(entry.accept)}
      aria-label={entry.title()}
      data-testid={`MediaInput.Item.Choose${mediaType}`}
      onChange={(event) => void onChosen(event)}
    />
  );
});
