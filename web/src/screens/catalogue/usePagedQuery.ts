"use client";

import { InMemoryCache, NetworkStatus, useQuery, type DocumentNode, type OperationVariables, type WatchQueryFetchPolicy } from "@apollo/client";
import { getDefaultValues, getOperationDefinition } from "@apollo/client/utilities";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { connectionAt } from "./pagedConnection";
import { usePreviewPolling, type PreviewedDoc } from "./previewPolling";

/** The page size of the lists whose query does not name one. */
const DEFAULT_PAGE_SIZE = 20;

export interface PagedQueryOptions {
  /** Where the connection sits in the answer, such as "doc.docs". */
  path: string;
  variables?: OperationVariables;
  skip?: boolean;
  /** Turns a node into the document whose preview is watched; lists of documents leave it out. */
  docOf?: (node: never) => PreviewedDoc | null | undefined;
}

export interface PagedQuery<TNode> {
  /** The whole answer, for what sits beside the connection. */
  data: unknown;
  nodes: TNode[];
  hasMore: boolean;
  hasPrevious: boolean;
  /** The first page is on its way (or the query may not run yet). */
  loading: boolean;
  error: Error | undefined;
  loadingMore: boolean;
  loadMoreError: Error | undefined;
  loadMore(): Promise<void>;
  refetch(): Promise<unknown>;
}

const asError = (error: unknown) => (error instanceof Error ? error : new Error(String(error)));

/** The page size a list asks for: its own `limit`, else the query's default, else 20. */
function pageSizeOf(document: DocumentNode, variables: OperationVariables | undefined): number {
  const limit = variables?.limit ?? getDefaultValues(getOperationDefinition(document)).limit;
  return typeof limit === "number" && limit > 0 ? limit : DEFAULT_PAGE_SIZE;
}

/**
 * A paged list query: the loaded nodes, the next page on demand, and polling while a preview is pending. The query
 * names every page loaded so far (offset 0, a limit that grows with "Load more"), so that each fetch of the list,
 * whoever starts it, asks for all of them; the cache keeps the pages of one list together.
 */
export function usePagedQuery<TNode>(document: DocumentNode, { path, variables, skip = false, docOf }: PagedQueryOptions): PagedQuery<TNode> {
  const pageSize = pageSizeOf(document, variables);
  const list = JSON.stringify(variables ?? {});
  const [shown, setShown] = useState({ list, limit: pageSize });
  const limit = shown.list === list ? shown.limit : pageSize;
  // eslint-disable-next-line react-hooks/exhaustive-deps -- `list` is the variables' JSON, so equal variables keep one object.
  const listVariables = useMemo(() => ({ ...variables, offset: 0, limit }), [list, limit]);
  // A wider window over pages already in the cache is read from there; another list is fetched as the query says.
  const widening = useRef(false);
  const nextFetchPolicy = useCallback((current: WatchQueryFetchPolicy, { reason, initialFetchPolicy }: { reason: string; initialFetchPolicy: WatchQueryFetchPolicy }) => {
    if (reason !== "variables-changed") return current;
    const widened = widening.current;
    widening.current = false;
    return widened ? "cache-first" : initialFetchPolicy;
  }, []);
  // A refetch is merged too, so that an answer for fewer pages cannot drop the others.
  const query = useQuery(document, { variables: listVariables, skip, fetchPolicy: "cache-and-network", nextFetchPolicy, refetchWritePolicy: "merge", notifyOnNetworkStatusChange: true });
  // The query takes the wider window while it renders (a skipped one does not); the next change of list is fetched.
  useEffect(() => {
    widening.current = false;
  }, [limit]);
  const connection = connectionAt<TNode>(query.data, path);
  const nodes = connection?.nodes ?? [];
  const hasMore = !!connection?.pageInfo?.hasNextPage;
  const [loadingMore, setLoadingMore] = useState(false);
  const [loadMoreError, setLoadMoreError] = useState<Error | undefined>(undefined);
  const fetchingMore = query.networkStatus === NetworkStatus.fetchMore;
  // A poll for a pending preview is no reason to refuse the next page: its answer is merged like any other, and a
  // click on "Load more" while it was on its way was spent without effect.
  const busy = loadingMore || (query.loading && query.networkStatus !== NetworkStatus.poll);
  const { fetchMore, client } = query;
  const offset = nodes.length;

  const loadMore = useCallback(async () => {
    if (busy || !hasMore) return;
    setLoadingMore(true);
    setLoadMoreError(undefined);
    try {
      await fetchMore({ variables: { offset, limit: pageSize } });
      const wider = Math.max(limit, offset + pageSize);
      if (wider > limit) {
        // The cache keeps the answer it read for every window asked before, each a copy of all the nodes it
        // held: a list gone through page by page would hold every page many times over. Those are dropped here.
        if (client.cache instanceof InMemoryCache) client.cache.gc({ resetResultCache: true });
        widening.current = true;
        setShown({ list, limit: wider });
      }
    } catch (error) {
      setLoadMoreError(asError(error));
    } finally {
      setLoadingMore(false);
    }
  }, [busy, hasMore, fetchMore, client, offset, pageSize, limit, list]);

  const watched = docOf ? nodes.map((node) => docOf(node as never)) : (nodes as PreviewedDoc[]);
  usePreviewPolling(query, watched);

  return {
    data: query.data,
    nodes,
    hasMore,
    hasPrevious: !!connection?.pageInfo?.hasPreviousPage,
    loading: skip || (query.loading && !fetchingMore && !loadingMore),
    error: query.error,
    loadingMore,
    loadMoreError,
    loadMore,
    refetch: query.refetch,
  };
}
