// Files go to the object store through a signed address; GraphQL carries only the request for that address.
import type { FetchResult } from "@apollo/client";
import { __ } from "@/i18n";
import { getAssetName, type Asset } from "./assets";
import { dataUriMediaType, inferMediaKind, type MediaFileRecord } from "./media";

interface SignedUpload {
  signedUrl: string;
  key: string;
  extension?: string | null;
  name?: string | null;
}

/** The `CreateSignedUrl` mutation function, as `useMutation` hands it out. */
export type CreateSignedUrlMutation = (options: {
  variables: Record<string, unknown>;
}) => Promise<FetchResult<{ createSignedUrl?: SignedUpload | null }>>;

/** Where a private file belongs: a document's field, or (without a document) the uploader alone. */
export interface PrivateTarget {
  docId?: string;
  fieldName: string;
}

/**
 * Where a chosen file goes: a private one needs the document and field it belongs to, and without them it is
 * refused rather than uploaded for everyone to see.
 */
export function uploadTarget(
  isPrivate: boolean,
  docId: string | null | undefined,
  fieldName: string | null | undefined,
): { ok: true; privateTarget?: PrivateTarget } | { ok: false; error: Error } {
  if (!isPrivate) return { ok: true };
  if (!docId || !fieldName) return { ok: false, error: new Error(__("A private file can only be uploaded to a saved document.")) };
  return { ok: true, privateTarget: { docId, fieldName } };
}

export interface UploadOptions {
  asset: Asset;
  createSignedUrl: CreateSignedUrlMutation;
  privateTarget?: PrivateTarget;
  onProgress?: (fraction: number) => void;
}

const REGIONAL_S3_HOST = /^(.+)\.s3[.-][a-z0-9-]+\.amazonaws\.com$/i;

/** The public address of an uploaded object: the signed address without its query, on the bucket's global host. */
export function getUploadedFileUrl(signedUrl: string): string {
  const withoutQuery = signedUrl.split("?")[0];
  let url: URL;
  try {
    url = new URL(withoutQuery);
  } catch {
    return withoutQuery;
  }
  const regional = REGIONAL_S3_HOST.exec(url.hostname);
  if (regional) url.hostname = `${regional[1]}.s3.amazonaws.com`;
  return url.toString();
}

const TYPE_DEFAULTS: Record<string, string> = {
  photo: "image/jpeg",
  image: "image/jpeg",
  video: "video/mp4",
  audio: "audio/aac",
};

export function uploadMimeType(asset: Asset): string {
  return (
    asset.file?.type ||
    dataUriMediaType(asset.uri) ||
    asset.mimeType ||
    TYPE_DEFAULTS[asset.type ?? ""] ||
    "application/octet-stream"
  );
}

async function assetBytes(asset: Asset, mimeType: string): Promise<Blob> {
  if (asset.file) return asset.file.type ? asset.file : new Blob([asset.file], { type: mimeType });
  if (asset.uri?.startsWith("data:")) {
    const decoded = await (await fetch(asset.uri)).arrayBuffer();
    return new Blob([decoded], { type: dataUriMediaType(asset.uri) ?? mimeType });
  }
  throw new Error(__("This file has no data to upload"));
}

/** PUTs the bytes; resolves with the transfer's total when it reports one. */
function put(url: string, bytes: Blob, onFraction: (fraction: number) => void): Promise<number | undefined> {
  return new Promise((resolve, reject) => {
    const request = new XMLHttpRequest();
    let total: number | undefined;
    request.open("PUT", url);
    request.setRequestHeader("Content-Type", bytes.type);
    request.upload.onprogress = (event) => {
      if (!event.lengthComputable || event.total <= 0) return;
      total = event.total;
      onFraction(event.loaded / event.total);
    };
    request.onload = () =>
      request.status >= 200 && request.status < 300
        ? resolve(total)
        : reject(new Error(__("The file store refused the upload (status %s)", String(request.status))));
    request.onerror = () => reject(new Error(__("The file could not be sent to the file store")));
    request.onabort = () => reject(new Error(__("The upload was cancelled")));
    request.send(bytes);
  });
}

/** A name for an unnamed upload: its key with the extension the service gave (once). */
function keyName({ key, extension }: SignedUpload): string {
  const ext = extension?.replace(/^\./, "");
  return !ext || key.toLowerCase().endsWith(`.${ext.toLowerCase()}`) ? key : `${key}.${ext}`;
}

/** Uploads an asset and answers with the file record to keep. */
export default async function upload({
  asset,
  createSignedUrl,
  privateTarget,
  onProgress,
}: UploadOptions): Promise<MediaFileRecord> {
  const mimeType = uploadMimeType(asset);
  const variables: Record<string, unknown> = { mimeType };
  if (privateTarget) {
    Object.assign(variables, {
      access: "PRIVATE",
      ...(privateTarget.docId ? { docId: privateTarget.docId } : {}),
      fieldName: privateTarget.fieldName,
      originalName: getAssetName(asset),
    });
  }
  const result = await createSignedUrl({ variables });
  const signed = result.data?.createSignedUrl;
  if (!signed) throw new Error(__("The service gave no upload address"));
  const publicUrl = getUploadedFileUrl(signed.signedUrl);
  const bytes = await assetBytes(asset, mimeType);
  onProgress?.(0.5);
  const total = await put(signed.signedUrl, bytes, (fraction) => onProgress?.(0.5 + 0.5 * fraction));
  onProgress?.(1);
  const name = getAssetName(asset, keyName(signed));
  const record: MediaFileRecord = {
    id: signed.key,
    mimeType,
    kind: inferMediaKind({ mimeType, uri: publicUrl }),
    name,
    originalName: name,
    width: asset.width,
    height: asset.height,
    size: total ?? asset.predictedFileSize ?? asset.size,
  };
  if (privateTarget) return { ...record, private: true };
  return { ...record, uri: publicUrl, localUri: asset.uri };
}
