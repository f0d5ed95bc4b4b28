"use client";

import { useEffect, type RefObject } from "react";
import { createBrowserAsset, getClipboardFiles, readPastedFiles } from "@/data/uploads/assets";
import { getMediaComponentProps, isEditorUploadMimeType, type MediaKind } from "@/data/uploads/media";
import upload, { type CreateSignedUrlMutation } from "@/data/uploads/upload";

const KIND_COMPONENTS: Record<MediaKind, string> = { image: "Image", video: "Video", audio: "Audio", file: "File" };

/**
 * Files pasted or dropped on `surface` are uploaded and inserted before the text sees them; so is a picture pasted
 * from the system clipboard.
 */
export function useDroppedFiles(surface: RefObject<HTMLElement | null>, sendMessage: (message: unknown) => void, uploadWith: { current: CreateSignedUrlMutation }): void {
  useEffect(() => {
    const element = surface.current;
    if (!element) return;
    const insertFiles = async (files: File[]) => {
      for (const [index, file] of files.entries()) {
        const asset = createBrowserAsset(file, index, { isSupportedMimeType: isEditorUploadMimeType });
        if (!asset) continue;
        try {
          const record = await upload({ asset, createSignedUrl: uploadWith.current });
          sendMessage({ type: "updateComponent", componentName: KIND_COMPONENTS[record.kind ?? "file"] ?? "File", props: getMediaComponentProps(record) });
        } catch {
          // A file that cannot be uploaded is left out; the others still go in.
        }
      }
    };
    const take = (event: Event, files: Promise<File[]> | File[]) => {
      event.preventDefault();
      event.stopPropagation();
      void Promise.resolve(files).then(insertFiles);
    };
    const onPaste = (event: ClipboardEvent) => {
      const files = readPastedFiles(event.clipboardData, navigator.clipboard);
      if (files) take(event, files);
    };
    const onDrop = (event: DragEvent) => {
      const files = getClipboardFiles(event.dataTransfer);
      if (files.length > 0) take(event, files);
    };
    const onDragOver = (event: DragEvent) => {
      if (event.dataTransfer?.types.includes("Files")) event.preventDefault();
    };
    element.addEventListener("paste", onPaste, true);
    element.addEventListener("drop", onDrop, true);
    element.addEventListener("dragover", onDragOver, true);
    return () => {
      element.removeEventListener("paste", onPaste, true);
      element.removeEventListener("drop", onDrop, true);
      element.removeEventListener("dragover", onDragOver, true);
    };
  }, [surface, sendMessage, uploadWith]);
}
