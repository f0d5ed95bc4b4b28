// Which files may become project sources, and the type they are sent with.
const SOURCE_MIME_TYPES = ["application/pdf", "text/markdown", "text/plain"] as const;
export const SOURCE_FILE_ACCEPT = "application/pdf,text/plain,text/markdown,.md";

// Web views often give Markdown files no type, or an unofficial one; the extension says what they are.
const MARKDOWN_EXTENSION = /\.(md|markdown)$/i;

/** The type a chosen file is sent as, or null when it cannot be a source. */
export function sourceFileType(file: Pick<File, "name" | "type">): string | null {
  const type = file.type.trim().toLowerCase();
  if ((SOURCE_MIME_TYPES as readonly string[]).includes(type)) return type;
  if (MARKDOWN_EXTENSION.test(file.name) && (type === "" || type === "text/x-markdown" || type === "application/octet-stream")) return "text/markdown";
  return null;
}
