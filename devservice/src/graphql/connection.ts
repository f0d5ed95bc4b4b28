export interface PageArgs {
  offset?: number | null;
  limit?: number | null;
  /** The whole list, without paging. */
  snapshot?: boolean | null;
}

export interface Connection<T> {
  nodes: T[];
  totalCount: number;
  pageInfo: { hasPreviousPage: boolean; hasNextPage: boolean };
}

/** One page of an already ordered list; without a limit the rest of the list from the offset. */
export function connection<T>(items: readonly T[], args: PageArgs = {}): Connection<T> {
  const offset = args.snapshot ? 0 : Math.max(0, args.offset ?? 0);
  const limit = args.snapshot || args.limit === undefined || args.limit === null ? items.length : Math.max(0, args.limit);
  const nodes = items.slice(offset, offset + limit);
  return {
    nodes,
    totalCount: items.length,
    pageInfo: { hasPreviousPage: offset > 0 && items.length > 0, hasNextPage: offset + nodes.length < items.length },
  };
}

export function newestFirst<T extends { created: string; id: string }>(items: T[]): T[] {
  return [...items].sort((a, b) => b.created.localeCompare(a.created) || b.id.localeCompare(a.id));
}
