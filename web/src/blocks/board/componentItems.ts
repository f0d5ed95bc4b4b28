"use client";

import { useApolloClient, useQuery, type ObservableQuery } from "@apollo/client";
import { useAtomValue } from "jotai";
import { useCallback, useEffect, useRef, useState } from "react";
import { ComponentAccess, DocInteractionsByComponent, DocViewerInteractionsByComponent } from "@/data/operations";
import { accessTokenAtom } from "@/data/session/clientSession";
import { useMdxDocument, useMdxPreview } from "@/documents/runtime/contexts";
import { __ } from "@/i18n/localisation";
import { errorText } from "@/feedback/errorText";

// Every interaction of one block (board cards, calendar events) with the viewer's rights on its document. Pages
// are watched from the cache and the network, so a card saved by another reader arrives with the next fetch.

const COMPONENT_ITEMS_PAGE_SIZE = 50;

export interface ComponentInteraction {
  id: string;
  userId?: string | null;
  private?: boolean | null;
  content?: unknown;
}

interface ComponentItem {
  id: string;
  content: Record<string, unknown>;
  interaction: ComponentInteraction;
}

export interface ComponentItems {
  active: boolean;
  loading: boolean;
  error: string | null;
  items: ComponentItem[];
  viewerId: string | null;
  canManage: boolean;
  isOwner: boolean;
  refresh(): void;
}

interface Connection {
  nodes?: ComponentInteraction[] | null;
  pageInfo?: { hasNextPage?: boolean | null } | null;
}

interface PageData {
  node?: { interactions?: Connection | null; viewerInteractions?: Connection | null } | null;
}

interface AccessData {
  viewer?: { id?: string | null } | null;
  node?: { id?: string | null; userId?: string | null; viewerCanManage?: boolean | null } | null;
}

type Scope = "doc" | "viewer";

interface PageState {
  nodes: ComponentInteraction[];
  hasNextPage: boolean;
  error: string | null;
}

const REVOKED = /unauthori[sz]ed|forbidden|unauthenticated/i;


/** The offsets to watch after the pages read so far: a page that claims more starts the next one. */
export function nextPageOffsets(pages: (PageState | undefined)[]): { offsets: number[]; error: string | null } {
  const offsets = [0];
  for (let index = 0; index < pages.length; index++) {
    const page = pages[index];
    if (!page || !page.hasNextPage) break;
    if (page.nodes.length === 0) return { offsets, error: __("Unable to load all component items") };
    offsets.push(offsets[index]! + page.nodes.length);
  }
  return { offsets, error: null };
}

/** The content of every interaction of the pages, each id once, with what the service stored around it. */
function itemsOfPages(pages: ComponentInteraction[][]): ComponentItem[] {
  const seen = new Set<string>();
  const items: ComponentItem[] = [];
  for (const interaction of pages.flat()) {
    if (seen.has(interaction.id)) continue;
    seen.add(interaction.id);
    const content = interaction.content;
    if (typeof content !== "object" || content === null || Array.isArray(content)) continue;
    items.push({ id: interaction.id, content: content as Record<string, unknown>, interaction });
  }
  return items;
}

/** Why the loaded items can no longer be trusted, or null. */
export function sessionMismatch(signedInSub: string | null, viewerId: string | null, docMissing: boolean): string | null {
  if (signedInSub !== null ? viewerId !== null && viewerId !== signedInSub : viewerId !== null) return __("Component session changed. Please retry.");
  if (docMissing) return __("Component is no longer available");
  return null;
}

/** Watches every page of one scope's interactions of a component; `generation` restarts the watch. */
function usePagedInteractions(enabled: boolean, scope: Scope, docId: string, componentId: string, generation: number) {
  const client = useApolloClient();
  const [pages, setPages] = useState<PageState[]>([]);
  const watched = useRef(new Map<number, { query: ObservableQuery<PageData>; stop: () => void }>());
  const { offsets, error: pagingError } = nextPageOffsets(pages);
  const offsetKey = enabled ? offsets.join(",") : "";

  useEffect(() => {
    const current = watched.current;
    return () => {
      for (const entry of current.values()) entry.stop();
      current.clear();
      setPages([]);
    };
  }, [enabled, scope, docId, componentId, generation]);

  useEffect(() => {
    if (!offsetKey) return;
    const wanted = offsetKey.split(",").map(Number);
    const current = watched.current;
    for (const [offset, entry] of current) {
      if (wanted.includes(offset)) continue;
      entry.stop();
      current.delete(offset);
    }
    wanted.forEach((offset, index) => {
      if (current.has(offset)) return;
      const query = client.watchQuery<PageData>({
        query: scope === "viewer" ? DocViewerInteractionsByComponent : DocInteractionsByComponent,
        variables: { docId, componentId, offset, limit: COMPONENT_ITEMS_PAGE_SIZE },
        fetchPolicy: "cache-and-network",
        nextFetchPolicy: "cache-first",
      });
      const store = (page: PageState) =>
        setPages((previous) => {
          // Pages beyond the one that now claims to be last are dropped.
          const next = previous.slice(0, Math.max(previous.length, index + 1));
          next[index] = page;
          return page.hasNextPage ? next : next.slice(0, index + 1);
        });
      const subscription = query.subscribe({
        next: ({ data }) => {
          if (!data) return;
          const connection = scope === "viewer" ? data.node?.viewerInteractions : data.node?.interactions;
          store({ nodes: connection?.nodes ?? [], hasNextPage: !!connection?.pageInfo?.hasNextPage, error: null });
        },
        error: (error) => store({ nodes: [], hasNextPage: false, error: errorText(error) }),
      });
      current.set(offset, { query, stop: () => subscription.unsubscribe() });
    });
  }, [client, scope, docId, componentId, offsetKey, generation]);

  const complete = enabled && pages.length === offsets.length && pages.every(Boolean);
  const error = pagingError ?? pages.find((page) => page?.error)?.error ?? null;
  // A page that fails again shows its own error.
  const refetch = useCallback(() => Promise.all([...watched.current.values()].map((entry) => entry.query.refetch().catch(() => undefined))), []);
  return { pages: enabled ? pages.map((page) => page?.nodes ?? []) : [], loading: enabled && !complete && !error, error, refetch };
}

/** The interactions of the block `componentId` (the viewer's own too, with `withViewer`) and the viewer's rights. */
export function useComponentItems(componentId: string | null | undefined, { withViewer = false } = {}): ComponentItems {
  const doc = useMdxDocument();
  const preview = useMdxPreview();
  const session = useAtomValue(accessTokenAtom);
  const signedInSub = session?.sub ?? null;
  const docId = doc?.id ?? "";
  const blockId = componentId ?? "";
  const active = !preview && docId !== "" && blockId !== "";
  const [generation, setGeneration] = useState(0);

  const access = useQuery<AccessData>(ComponentAccess, {
    variables: { docId },
    skip: !active,
    fetchPolicy: "network-only",
    nextFetchPolicy: "cache-first",
    notifyOnNetworkStatusChange: true,
  });
  const shared = usePagedInteractions(active, "doc", docId, blockId, generation);
  const own = usePagedInteractions(active && withViewer && !!session, "viewer", docId, blockId, generation);

  const viewerId = access.data?.viewer?.id ?? null;
  const ownerId = access.data?.node?.userId ?? null;
  const docMissing = !!access.data && !access.data.node;
  const mismatch = access.data ? sessionMismatch(signedInSub, viewerId, docMissing) : null;
  const error = mismatch ?? (access.error ? errorText(access.error) : null) ?? shared.error ?? own.error;
  const items = itemsOfPages([...shared.pages, ...own.pages]);

  // The last good answer stays on screen through a passing failure, but not once access was taken away.
  const lastGood = useRef<ComponentItem[]>([]);
  const loading = active && (access.loading || shared.loading || own.loading) && !error;
  if (!error && !loading) lastGood.current = items;
  if (error && (mismatch !== null || REVOKED.test(error))) lastGood.current = [];
  const refetchAccess = access.refetch;
  const refresh = useCallback(() => {
    // Access that cannot be read again keeps its error shown.
    void refetchAccess().catch(() => undefined);
    setGeneration((value) => value + 1);
  }, [refetchAccess]);

  return {
    active,
    loading,
    error: active ? error : null,
    items: !active ? [] : error || loading ? lastGood.current : items,
    viewerId,
    canManage: !!access.data?.node?.viewerCanManage,
    isOwner: viewerId !== null && viewerId === ownerId,
    refresh,
  };
}
