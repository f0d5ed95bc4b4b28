// What kind of media a file is, and how documents name and show it.
export type MediaKind = "image" | "video" | "audio" | "file";

export type MediaComponentName = "Image" | "Photos" | "Video" | "Audio" | "File";

const EXTENSION_KINDS: Record<string, MediaKind> = Object.fromEntries([
  ...["apng", "avif", "gif", "heic", "heif", "jpeg", "jpg", "png", "svg", "webp"].map((ext) => [ext, "image"]),
  ...["avi", "m4v", "mkv", "mov", "mp4", "mpeg", "mpg", "ogv", "webm"].map((ext) => [ext, "video"]),
  ...["aac", "flac", "m4a", "mp3", "oga", "ogg", "opus", "wav"].map((ext) => [ext, "audio"]),
]);

const COMPONENT_KINDS: Record<MediaComponentName, MediaKind> = {
  Image: "image",
  Photos: "image",
  Video: "video",
  Audio: "audio",
  File: "file",
};

const KIND_COMPONENTS: Record<MediaKind, MediaComponentName> = {
  image: "Image",
  video: "Video",
  audio: "Audio",
  file: "File",
};

/** The media type named by a `data:` URI, in lower case. */
export function dataUriMediaType(uri: string | undefined): string | undefined {
  const match = uri ? /^data:([^;,]*)/i.exec(uri) : null;
  return match?.[1] ? match[1].toLowerCase() : undefined;
}

function kindOfMimeType(mimeType: string | undefined): MediaKind | undefined {
  const type = mimeType?.toLowerCase() ?? "";
  if (type.startsWith("image/")) return "image";
  if (type.startsWith("video/")) return "video";
  if (type.startsWith("audio/")) return "audio";
  return undefined;
}

function extensionOf(uri: string): string {
  const path = uri.split(/[?#]/)[0];
  const segment = path.slice(path.lastIndexOf("/") + 1);
  const dot = segment.lastIndexOf(".");
  return dot < 0 ? "" : segment.slice(dot + 1).toLowerCase();
}

export function inferMediaKind({ mimeType, uri }: { mimeType?: string | null; uri?: string | null }): MediaKind {
  const byType = kindOfMimeType(mimeType ?? undefined) ?? kindOfMimeType(dataUriMediaType(uri ?? undefined));
  if (byType) return byType;
  return (uri && EXTENSION_KINDS[extensionOf(uri)]) || "file";
}

export function isMediaComponentName(name: string): name is MediaComponentName {
  return Object.hasOwn(COMPONENT_KINDS, name);
}

export function getMediaComponentKind(name: string): MediaKind | undefined {
  return isMediaComponentName(name) ? COMPONENT_KINDS[name] : undefined;
}

/** Images, videos and audio are written with the Markdown image syntax; files are not. */
export function usesMarkdownImageSyntax(name: string): boolean {
  const kind = getMediaComponentKind(name);
  return kind !== undefined && kind !== "file";
}

export interface MediaFileRecord {
  id: string;
  mimeType?: string;
  kind?: MediaKind;
  name?: string;
  originalName?: string;
  width?: number;
  height?: number;
  size?: number;
  uri?: string;
  localUri?: string;
  private?: boolean;
}

/** The properties a media component gets for an uploaded file. */
export function getMediaComponentProps(record: MediaFileRecord) {
  const altText = record.name
    ? record.name.replace(/\.[^.]*$/, "").replace(/[-_]+/g, " ")
    : KIND_COMPONENTS[record.kind ?? "file"] ?? "File";
  return {
    altText,
    href: record.uri,
    src: record.uri,
    source: { uri: record.uri },
    mimeType: record.mimeType,
    name: record.name,
  };
}

/** The rich editor takes images and PDF files. */
export function isEditorUploadMimeType(type: string): boolean {
  return type.startsWith("image/") || type === "application/pdf";
}
