import { bytesToBase64, exportFileName, type ExportFormat, type ExportFormatEntry, type NamedDoc } from "./exportFile";

const EXPORT_TIMEOUT_MS = 60_000;

type ExportEncoding = "utf8" | "base64";

export interface ExportSteps {
  /** Where the service put the rendered file; asked anew for every export. */
  exportUrl(docId: string, format: ExportFormat): Promise<string | null | undefined>;
  /** Asks where to save and writes; the saved path, or null when the user cancelled. */
  save(content: string, filename: string, encoding: ExportEncoding): Promise<string | null>;
  fetch?: typeof fetch;
  timeoutMs?: number;
}

export type ExportOutcome = "saved" | "cancelled" | "failed";

/**
 * Fetches a rendered export. The signed address is its only credential, so nothing of the session goes with it:
 * no cookies, no referrer, none of the signed service headers.
 */
async function downloadExport(
  url: string,
  entry: Pick<ExportFormatEntry, "binary">,
  { fetch: fetchFile = fetch, timeoutMs = EXPORT_TIMEOUT_MS }: Pick<ExportSteps, "fetch" | "timeoutMs"> = {},
): Promise<{ content: string; encoding: ExportEncoding }> {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeoutMs);
  try {
    const response = await fetchFile(url, { method: "GET", credentials: "omit", referrerPolicy: "no-referrer", signal: controller.signal });
    if (!response.ok) throw new Error(`The export answered ${response.status}`);
    if (!entry.binary) return { content: await response.text(), encoding: "utf8" };
    return { content: bytesToBase64(new Uint8Array(await response.arrayBuffer())), encoding: "base64" };
  } finally {
    clearTimeout(timer);
  }
}

/** One export from the service's rendering to the saved file; every failure, whatever its step, is "failed". */
export async function exportDoc(doc: NamedDoc & { id: string }, entry: ExportFormatEntry, steps: ExportSteps): Promise<ExportOutcome> {
  try {
    const url = await steps.exportUrl(doc.id, entry.format);
    if (!url) return "failed";
    const { content, encoding } = await downloadExport(url, entry, steps);
    const saved = await steps.save(content, exportFileName(doc, entry), encoding);
    return saved ? "saved" : "cancelled";
  } catch {
    return "failed";
  }
}
