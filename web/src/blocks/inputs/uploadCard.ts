// How a stored upload is described on its card.

export interface UploadedFile {
  id?: string;
  name?: string;
  originalName?: string;
  mimeType?: string;
  kind?: string;
  uri?: string;
  localUri?: string;
}

const text = (value: unknown): string | null => (typeof value === "string" && value !== "" ? value : null);

export function asUploadedFile(value: unknown): UploadedFile | null {
  return typeof value === "object" && value !== null && !Array.isArray(value) ? (value as UploadedFile) : null;
}

/** The card's title: the name, else the original name, else the id; null when the file has none. */
export const uploadTitle = (file: UploadedFile): string | null => text(file.name) ?? text(file.originalName) ?? text(file.id);

export const uploadDescription = (file: UploadedFile): string => [text(file.mimeType), text(file.kind)].filter(Boolean).join(" • ");

export const uploadAddress = (file: UploadedFile): string | null => text(file.uri) ?? text(file.localUri);
