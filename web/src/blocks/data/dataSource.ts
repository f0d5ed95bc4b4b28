import { guardDocumentUrl } from "@/documents/model/safeUrl";
import { EMPTY_DATA_SET, type DataRow, type DataSet } from "@/documents/form/dataSet";
import type { MdxDocumentRecord } from "@/documents/runtime/contexts";
import { parseCsv } from "./csv";
import { dataSetOf, isPlainObject, rowsFromJson, rowsFromList } from "./rows";
import { getSubmissionScope, resolveSubmissionRows, type InteractionLike, type SubmissionsSource } from "./submissions";

// Where a `Data` block's rows come from: inline rows, inline CSV, a remote address, or stored submissions.

export type DataSource =
  | { type: "data"; data: readonly unknown[] }
  | { type: "csv"; csv: string }
  | { type: "url"; url: string; format?: string }
  | SubmissionsSource;

export interface DataSourceInput {
  data?: unknown;
  source?: unknown;
  doc?: MdxDocumentRecord | null;
}

const SOURCE_TYPES: readonly string[] = ["data", "csv", "url", "submissions"];

/** The source a block describes; a missing or untyped source is the inline `data` list, or no rows. */
export function normalizeDataSource(source: unknown, data?: unknown): DataSource {
  if (Array.isArray(source)) return { type: "data", data: source };
  if (isPlainObject(source) && typeof source.type === "string" && SOURCE_TYPES.includes(source.type)) {
    if (source.type === "data") return { type: "data", data: Array.isArray(source.data) ? source.data : [] };
    if (source.type === "csv") return { type: "csv", csv: typeof source.csv === "string" ? source.csv : "" };
    if (source.type === "url") {
      return { type: "url", url: typeof source.url === "string" ? source.url.trim() : "", ...(typeof source.format === "string" ? { format: source.format } : {}) };
    }
    return source as unknown as SubmissionsSource;
  }
  const list = Array.isArray(data) ? data : isPlainObject(source) && Array.isArray(source.data) ? source.data : [];
  return { type: "data", data: list };
}

/** The document's own interactions for a submissions source's scope. */
export function documentInteractions(doc: MdxDocumentRecord | null | undefined, source: SubmissionsSource): readonly InteractionLike[] {
  const list = getSubmissionScope(source) === "viewer" ? doc?.viewerInteractions : doc?.interactions;
  return (list?.nodes ?? []) as readonly InteractionLike[];
}

/** The data set available without waiting: remote sources are "loading" until their answer arrives. */
export function resolveDataSourceRowsSync(
  input: DataSourceInput & { interactions?: readonly InteractionLike[] | null },
  now: Date = new Date(),
): DataSet {
  const source = normalizeDataSource(input.source, input.data);
  switch (source.type) {
    case "data":
      return dataSetOf(rowsFromList(source.data));
    case "csv":
      return dataSetOf(parseCsv(source.csv));
    case "url":
      return source.url === "" ? EMPTY_DATA_SET : { ...EMPTY_DATA_SET, status: "loading" };
    case "submissions":
      return dataSetOf(resolveSubmissionRows(input.interactions ?? documentInteractions(input.doc, source), source, now));
  }
}

const requestFailed = (status: number | string) => `Request failed with status ${status}`;

/**
 * Fetches a remote table with the page's plain fetch: no sign-in headers and no cookies. Only http and https
 * addresses are fetched. Throws the failure to show.
 */
export async function fetchRemoteRows(url: string, format: string | undefined, signal?: AbortSignal): Promise<DataRow[]> {
  const address = guardDocumentUrl(url, "data");
  // A refused address has no message of its own: the block shows its general failure text.
  if (address === null) throw new Error("");
  const response = await fetch(address, { credentials: "omit", signal });
  if (!response.ok) throw new Error(requestFailed(response.status || "unknown"));
  const text = await response.text();
  return format === "csv" ? parseCsv(text) : rowsFromJson(JSON.parse(text));
}
