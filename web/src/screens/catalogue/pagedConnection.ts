export interface PageInfo {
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

function replaceAt(data: Record_, keys: string[], value: unknown): Record_ {
  const [key, ...rest] = keys;
  if (key === undefined) return data;
  const child = data[key];
  return { ...data, [key]: rest.length === 0 ? value : replaceAt(isRecord(child) ? child : {}, rest, value) };
}

/** The answer with the next page's nodes after the loaded ones and the next page's page info; an empty page changes nothing. */
export function withNextPage<TData>(previous: TData, next: TData | undefined, path: string): TData {
  const loaded = connectionAt<unknown>(previous, path);
  const page = connectionAt<unknown>(next, path);
  if (!loaded || !page?.nodes?.length) return previous;
  const merged: Connection<unknown> = { ...loaded, nodes: [...(loaded.nodes ?? []), ...page.nodes], pageInfo: page.pageInfo ?? loaded.pageInfo };
  return replaceAt(previous as Record_, path.split("."), merged) as TData;
}
