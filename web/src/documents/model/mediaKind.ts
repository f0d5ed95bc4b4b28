export type MediaKind = "image" | "video" | "audio" | "file";

const imageExtensions = new Set(["apng", "avif", "gif", "heic", "heif", "jpeg", "jpg", "png", "svg", "webp"]);
const videoExtensions = new Set(["avi", "m4v", "mkv", "mov", "mp4", "mpeg", "mpg", "ogv", "webm"]);
const audioExtensions = new Set(["aac", "flac", "m4a", "mp3", "oga", "ogg", "opus", "wav"]);

function kindOfMimeType(mimeType: string | null | undefined): MediaKind | null {
  const type = (mimeType ?? "").toLowerCase();
  if (type.startsWith("image/")) return "image";
  if (type.startsWith("video/")) return "video";
  if (type.startsWith("audio/")) return "audio";
  return null;
}

function dataUrlMimeType(url: string): string | null {
  const match = /^data:([^;,]*)/i.exec(url);
  return match ? match[1] : null;
}

function extensionOf(url: string): string {
  const path = url.split(/[?#]/, 1)[0];
  const lastSegment = path.slice(path.lastIndexOf("/") + 1);
  const dot = lastSegment.lastIndexOf(".");
  return dot < 0 ? "" : lastSegment.slice(dot + 1).toLowerCase();
}

/** What a media address holds: its MIME type decides when it names one, else the file extension. */
export function inferMediaKind(mimeType: string | null | undefined, url: string): MediaKind {
  const byType = kindOfMimeType(mimeType) ?? kindOfMimeType(dataUrlMimeType(url));
  if (byType) return byType;
  const extension = extensionOf(url);
  if (imageExtensions.has(extension)) return "image";
  if (videoExtensions.has(extension)) return "video";
  if (audioExtensions.has(extension)) return "audio";
  return "file";
}
