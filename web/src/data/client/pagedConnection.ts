// A paged list is one list in the cache, whichever pages of it were fetched and whoever fetched them: each page is
// written at its offset, and each query reads the window its own offset and limit name.
import { isReference, type FieldPolicy } from "@apollo/client";
import { getStoreKeyName } from "@apollo/client/utilities";

type Args = Record<string, unknown> | null;

interface PageInfo {
  hasNextPage?: boolean | null;
  hasPreviousPage?: boolean | null;
}

interface StoredConnection {
  nodes?: unknown[] | null;
  pageInfo?: PageInfo | null;
  [field: string]: unknown;
}

const PAGING_ARGS = ["offset", "limit"];

const isPaged = (args: Args): args is Record<string, unknown> => !!args && PAGING_ARGS.some((name) => args[name] != null);

const numberOr = (value: unknown, fallback: number) => (typeof value === "number" ? value : fallback);

/** The list's other arguments (a search, a filter) tell lists apart; offset and limit only pick a window. */
function listKey(args: Args, { fieldName }: { fieldName: string }): string | undefined {
  if (!isPaged(args)) return args ? getStoreKeyName(fieldName, args) : undefined;
  const named = Object.keys(args).filter((name) => !PAGING_ARGS.includes(name) && args[name] !== undefined);
  return `${fieldName}:${JSON.stringify(Object.fromEntries(named.sort().map((name) => [name, args[name]])))}`;
}

/** Keeps the first of each node that shows up twice, as when a deletion shifts a page onto the loaded ones after it. */
function withoutRepeats(nodes: unknown[]): unknown[] {
  const seen = new Set<string>();
  return nodes.filter((node) => {
    if (!isReference(node)) return true;
    if (seen.has(node.__ref)) return false;
    seen.add(node.__ref);
    return true;
  });
}

/** The field policy of a connection paged by `offset` and `limit`. */
export const pagedConnectionPolicy: FieldPolicy<StoredConnection> = {
  keyArgs: listKey,
  merge(existing, incoming, { args, canRead }) {
    // An answer without paging arguments is the whole list.
    if (!existing || !isPaged(args)) return incoming;
    const loaded = (existing.nodes ?? []).filter((node) => canRead(node as never));
    const page = incoming.nodes ?? [];
    const offset = Math.min(numberOr(args.offset, 0), loaded.length);
    const end = offset + page.length;
    // A page that says nothing follows ends the list there.
    const last = incoming.pageInfo?.hasNextPage === false;
    const nodes = withoutRepeats([...loaded.slice(0, offset), ...page, ...(last ? [] : loaded.slice(end))]);
    const reachesEnd = last || end >= loaded.length;
    const pageInfo = reachesEnd ? (incoming.pageInfo ?? existing.pageInfo) : (existing.pageInfo ?? incoming.pageInfo);
    return { ...existing, ...incoming, nodes, pageInfo };
  },
  read(existing, { args, canRead }) {
    if (!existing || !isPaged(args)) return existing;
    const nodes = (existing.nodes ?? []).filter((node) => canRead(node as never));
    const offset = numberOr(args.offset, 0);
    const end = offset + numberOr(args.limit, nodes.length);
    const stored = existing.pageInfo;
    const pageInfo = stored && { ...stored, hasNextPage: end < nodes.length || !!stored.hasNextPage, hasPreviousPage: offset > 0 || !!stored.hasPreviousPage };
    return { ...existing, nodes: nodes.slice(offset, end), pageInfo };
  },
};
