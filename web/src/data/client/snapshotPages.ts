// What of the cache is worth keeping across runs: the first page of every paged list and what it shows. A list
// gone through to its end holds every page, and writing all of it after every page would make each write cost as
// much as the whole list (and past the snapshot's size limit, none is kept at all); the next run shows the first
// page from the snapshot and fetches the rest as the person asks for it.

type Records = Record<string, unknown>;

/** A list keeps as many nodes as the longest first page any list asks for. */
const PERSISTED_LIST_LENGTH = 50;

const isObject = (value: unknown): value is Records => value !== null && typeof value === "object";

interface Connection {
  nodes: unknown[];
  pageInfo?: Records | null;
}

const isConnection = (value: Records): value is Records & Connection => Array.isArray(value.nodes) && "pageInfo" in value;

/** The value with each connection in it cut to its first nodes, saying more follow where any were cut. */
function firstPages(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(firstPages);
  if (!isObject(value) || "__ref" in value) return value;
  const cut = Object.fromEntries(Object.entries(value).map(([field, inner]) => [field, firstPages(inner)]));
  if (!isConnection(cut) || cut.nodes.length <= PERSISTED_LIST_LENGTH) return cut;
  return { ...cut, nodes: cut.nodes.slice(0, PERSISTED_LIST_LENGTH), pageInfo: cut.pageInfo && { ...cut.pageInfo, hasNextPage: true } };
}

/** The ids of the records `value` refers to. */
function referencesIn(value: unknown, found: string[]): string[] {
  if (Array.isArray(value)) for (const inner of value) referencesIn(inner, found);
  else if (isObject(value)) {
    if (typeof value.__ref === "string") found.push(value.__ref);
    else for (const inner of Object.values(value)) referencesIn(inner, found);
  }
  return found;
}

/**
 * A normalised cache snapshot with every paged list cut to its first page, and without the records that only the
 * cut pages led to (what no root query reaches any more). Only the records kept are copied: a list gone through to
 * its end leaves most of the cache behind, and copying it whole on every write made each write's garbage grow with
 * the list. The snapshot given is not changed.
 */
export function firstPagesOnly(records: Records): Records {
  const kept: Records = {};
  const pending = Object.keys(records).filter((id) => id.startsWith("ROOT_"));
  for (let id = pending.pop(); id !== undefined; id = pending.pop()) {
    if (id in kept || !(id in records)) continue;
    kept[id] = firstPages(records[id]);
    pending.push(...referencesIn(kept[id], []));
  }
  return kept;
}
