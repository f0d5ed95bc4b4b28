// Which dropped or pasted files an assistant request takes: at most four attachments, a repeated drop ignored.
export const MAX_ATTACHMENTS = 4;
const REPEAT_WINDOW_MS = 1000;

export type UploadSheet = "media" | "audio" | "files";

export function uploadSheetFor(file: Pick<File, "type" | "name">): UploadSheet {
  if (file.type === "application/pdf" || /\.pdf$/i.test(file.name)) return "files";
  if (file.type.startsWith("audio/")) return "audio";
  return "media";
}

const batchKey = (files: readonly File[]) => files.map((file) => [file.name, file.size, file.type, file.lastModified].join(":")).join("|");

/** The same batch again within a second (a drop and the paste the web view reports with it) is a repeat. */
export function createRepeatGuard(now: () => number = Date.now) {
  let last: { key: string; at: number } | null = null;
  return (files: readonly File[]): boolean => {
    const key = batchKey(files);
    const at = now();
    const repeat = last !== null && last.key === key && at - last.at < REPEAT_WINDOW_MS;
    last = { key, at };
    return repeat;
  };
}

/** The files that fit beside the attachments already there (uploading ones count), and whether any were refused. */
export function admitFiles<T>(files: readonly T[], used: number): { accepted: T[]; refused: boolean } {
  const free = Math.max(0, MAX_ATTACHMENTS - used);
  return { accepted: files.slice(0, free), refused: files.length > free };
}
