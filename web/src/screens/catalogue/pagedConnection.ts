interface PageInfo {
  hasNextPage?: boolean | null;
  hasPreviousPage?: boolean | null;
}

export interface Connection<T> {
  nodes?: T[] | null;
  pageInfo?: PageInfo | null;
}

type Record_ = Record<string, unknown>;
const isRecord = (value: unknown): value is Record_ => value !== null && typeof value === "object";

/** The connection found at a dotted path of an answer, such as "doc.docs". */
export function connectionAt<T>(data: unknown, path: string): Connection<T> | undefined {
  let current: unknown = data;
  for (const key of path.split(".")) {
    if (!isRecord(current)) return undefined;
    current = current[key];
  }
  return isRecord(current) ? (current as Connection<T>) : undefined;
}
