"use client";

import { NetworkStatus, useApolloClient, useQuery, type DocumentNode, type OperationVariables } from "@apollo/client";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { setQueryRefresh } from "@/data/entities/queryRefresh";
import { connectionAt, withNextPage } from "./pagedConnection";
import { usePreviewPolling, type Pollable, type PreviewedDoc } from "./previewPolling";

/** The page size of the lists whose query does not name one. */
export const DEFAULT_PAGE_SIZE = 20;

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

/** A paged list query: the loaded nodes, the next page on demand, and polling while a preview is pending. */
export function usePagedQuery<TNode>(document: DocumentNode, { path, variables, skip = false, docOf }: PagedQueryOptions): PagedQuery<TNode> {
  const query = useQuery(document, { variables, skip, fetchPolicy: "cache-and-network", notifyOnNetworkStatusChange: true });
  const connection = connectionAt<TNode>(query.data, path);
  const nodes = connection?.nodes ?? [];
  const hasMore = !!connection?.pageInfo?.hasNextPage;
  const [loadingMore, setLoadingMore] = useState(false);
  const [loadMoreError, setLoadMoreError] = useState<Error | undefined>(undefined);
  const fetchingMore = query.networkStatus === NetworkStatus.fetchMore;
  const busy = query.loading || loadingMore;
  const { fetchMore } = query;
  const offset = nodes.length;

  const loadMore = useCallback(async () => {
    if (busy || !hasMore) return;
    setLoadingMore(true);
    setLoadMoreError(undefined);
    try {
      await fetchMore({ variables: { offset }, updateQuery: (previous, { fetchMoreResult }) => withNextPage(previous, fetchMoreResult, path) });
    } catch (error) {
      setLoadMoreError(asError(error));
    } finally {
      setLoadingMore(false);
    }
  }, [busy, hasMore, fetchMore, offset, path]);

  // Polls and changes elsewhere ask again for every node loaded so far: the first page alone would drop the pages
  // "Load more" added.
  const client = useApolloClient();
  const latest = useRef({ query, loaded: offset, loadingMore });
  latest.current = { query, loaded: offset, loadingMore };
  const refreshLoaded = useCallback(async () => {
    const { query: current, loaded } = latest.current;
    const pageSize = Number(current.variables?.limit) || DEFAULT_PAGE_SIZE;
    if (loaded <= pageSize) return current.refetch();
    const { data } = await client.query({ query: document, variables: { ...current.variables, offset: 0, limit: loaded }, fetchPolicy: "network-only" });
    current.updateQuery(() => data);
  }, [client, document]);
  const { observable } = query;
  useEffect(() => setQueryRefresh(observable, refreshLoaded), [observable, refreshLoaded]);
  const poller = useMemo<Pollable>(() => {
    let timer: ReturnType<typeof setInterval> | undefined;
    return {
      startPolling: (intervalMs) => {
        clearInterval(timer);
        // A poll waits while a page is on its way.
        timer = setInterval(() => void (latest.current.loadingMore ? undefined : refreshLoaded().catch(() => undefined)), intervalMs);
      },
      stopPolling: () => clearInterval(timer),
    };
  }, [refreshLoaded]);
  const watched = docOf ? nodes.map((node) => docOf(node as never)) : (nodes as PreviewedDoc[]);
  usePreviewPolling(poller, watched);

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
    refetch: refreshLoaded,
  };
}
