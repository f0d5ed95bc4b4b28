// How an open query is fetched again after a change: its own refetch, unless a paged list has registered a refresh
// of every page it has loaded (a refetch alone asks for the first page and drops the pages "Load more" added).
import type { ObservableQuery } from "@apollo/client";

type Refresh = () => Promise<unknown>;

const refreshes = new WeakMap<ObservableQuery, Refresh>();

/** Registers how this query is fetched again; the returned function takes it back. */
export function setQueryRefresh(query: ObservableQuery, refresh: Refresh): () => void {
  refreshes.set(query, refresh);
  return () => {
    if (refreshes.get(query) === refresh) refreshes.delete(query);
  };
}

/** Fetches the query again the way it asked to be. */
export function refreshQuery(query: ObservableQuery): Promise<unknown> {
  const refresh = refreshes.get(query);
  return refresh ? refresh() : query.refetch();
}
