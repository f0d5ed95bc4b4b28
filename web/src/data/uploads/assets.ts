// Files picked, pasted or dropped, as the uploader takes them.
import { lookup } from "mrmime";
import { __ } from "@/i18n";
import { inferMediaKind, type MediaKind } from "./media";

type AssetType = "image" | "photo" | "video" | "audio" | "file";

export interface Asset {
  file?: Blob;
  uri?: string;
  name?: string;
  fileName?: string;
  filename?: string;
  mimeType?: string;
  size?: number;
  predictedFileSize?: number;
  type?: AssetType;
  width?: number;
  height?: number;
}

export function getAssetName(asset: Asset, fallback = "file"): string {
  return asset.fileName || asset.filename || asset.name || fallback;
}

function isDefaultSupportedMimeType(type: string): boolean {
  return /^(image|video|audio)\//.test(type) || type === "application/pdf";
}

/** A pasted or dropped file as an asset; null when its type is missing or not taken. */
export function createBrowserAsset(
  file: File,
  index: number,
  { isSupportedMimeType = isDefaultSupportedMimeType }: { isSupportedMimeType?: (type: string) => boolean } = {},
): Asset | null {
  const type = file.type.trim().toLowerCase();
  if (!type || !isSupportedMimeType(type)) return null;
  const subtype = type.split("/")[1] || "bin";
  const name = file.name || `pasted-file-${index + 1}.${subtype}`;
  const kind: MediaKind = inferMediaKind({ mimeType: type });
  return {
    file,
    uri: kind === "image" ? URL.createObjectURL(file) : undefined,
    name,
    fileName: name,
    mimeType: type,
    size: file.size,
    predictedFileSize: file.size,
    type: kind,
  };
}

/** A chosen document as an asset; one the system could not type is sent as plain bytes. */
export function createDocumentAsset(file: File, type: "audio" | "file"): Asset {
  return {
    file,
    name: file.name,
    fileName: file.name,
    mimeType: file.type.trim().toLowerCase() || "application/octet-stream",
    size: file.size,
    predictedFileSize: file.size,
    type,
  };
}

export function getClipboardFiles(data: DataTransfer | null | undefined): File[] {
  if (!data) return [];
  const fromItems = Array.from(data.items ?? [])
    .filter((item) => item.kind === "file")
    .map((item) => item.getAsFile())
    .filter((file): file is File => file !== null);
  return fromItems.length > 0 ? fromItems : Array.from(data.files ?? []);
}

/** A clipboard's contents as the web clipboard interface hands them out. */
export type ClipboardReader = Pick<Clipboard, "read">;

/**
 * The files a paste carries: those of the event, or, when the event carries nothing at all, those the system
 * clipboard holds (the desktop web view hands a picture copied in another program to the page only through the
 * clipboard interface). Null when the paste is not one of files, so the text takes it.
 */
export function readPastedFiles(data: DataTransfer | null | undefined, clipboard: ClipboardReader | undefined): Promise<File[]> | null {
  const files = getClipboardFiles(data);
  if (files.length > 0) return Promise.resolve(files);
  if (!data || data.types.length > 0 || !clipboard) return null;
  return readClipboardFiles(clipboard);
}

/** Every clipboard item that is not text, as a file of its first such type. */
async function readClipboardFiles(clipboard: ClipboardReader): Promise<File[]> {
  const files: File[] = [];
  try {
    for (const item of await clipboard.read()) {
      const type = item.types.find((candidate) => !candidate.startsWith("text/"));
      if (type) files.push(new File([await item.getType(type)], "", { type }));
    }
  } catch {
    // A refused read, or an item the clipboard no longer holds, leaves the files read before it.
  }
  return files;
}

/** The file's own type, else the one its name's extension stands for; null when neither is known. */
function fileMimeType(file: Pick<File, "type" | "name">): string | null {
  const own = file.type.trim().toLowerCase();
  if (own) return own;
  return lookup(file.name)?.toLowerCase() ?? null;
}

/** A chosen file with its type filled in from its name when the system gave none. */
export type TypedFile = { ok: true; file: File } | { ok: false; error: Error };

export function typedFile(file: File): TypedFile {
  const type = fileMimeType(file);
  if (!type) return { ok: false, error: new Error(__("The type of %s is not known, so it cannot be uploaded.", file.name || __("this file"))) };
  return { ok: true, file: file.type ? file : new File([file], file.name, { type, lastModified: file.lastModified }) };
}
