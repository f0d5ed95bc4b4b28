// The file a document export becomes: its format's extension, a name every desktop file system takes, and the
// content in the encoding the native save command reads.

export type ExportFormat = "MARKDOWN" | "HTML" | "PDF";

export interface ExportFormatEntry {
  format: ExportFormat;
  key: "markdown" | "html" | "pdf";
  testID: string;
  extension: "md" | "html" | "pdf";
  /** PDF arrives as bytes; the others are text. */
  binary: boolean;
}

export const EXPORT_FORMATS: readonly ExportFormatEntry[] = [
  { format: "MARKDOWN", key: "markdown", testID: "ExportMenu.Markdown", extension: "md", binary: false },
  { format: "HTML", key: "html", testID: "ExportMenu.HTML", extension: "html", binary: false },
  { format: "PDF", key: "pdf", testID: "ExportMenu.PDF", extension: "pdf", binary: true },
];

const FALLBACK_STEM = "doc";
const MAX_STEM_CODE_POINTS = 120;
const FORBIDDEN = /[/\\:*?"<>|]/g;
const END_DOTS = /^\.+|\.+$/g;
// Windows refuses these stems whatever follows the first dot.
const RESERVED_DEVICE = /^(aux|con|nul|prn|com[1-9]|lpt[1-9])(\.|$)/i;

export interface NamedDoc {
  slug?: string | null;
  name?: string | null;
}

/** The stem of an export's file name: the slug, else the name, made safe for any file system. */
export function exportFileStem({ slug, name }: NamedDoc): string {
  const source = slug || name || FALLBACK_STEM;
  const printable = Array.from(source)
    .filter((character) => character.codePointAt(0)! >= 32)
    .join("")
    .replace(FORBIDDEN, "_")
    .trim();
  const stem = Array.from(printable).slice(0, MAX_STEM_CODE_POINTS).join("").trim().replace(END_DOTS, "");
  return stem === "" || RESERVED_DEVICE.test(stem) ? FALLBACK_STEM : stem;
}

export function exportFileName(doc: NamedDoc, entry: Pick<ExportFormatEntry, "extension">): string {
  return `${exportFileStem(doc)}.${entry.extension}`;
}

// Large enough to keep the loop short, small enough for the argument limit of fromCharCode.
const BASE64_CHUNK = 0x8000;

/** Standard Base64 with padding of raw bytes, built in chunks so large files do not overflow the call stack. */
export function bytesToBase64(bytes: Uint8Array): string {
  let binary = "";
  for (let start = 0; start < bytes.length; start += BASE64_CHUNK) {
    binary += String.fromCharCode(...bytes.subarray(start, start + BASE64_CHUNK));
  }
  return btoa(binary);
}
