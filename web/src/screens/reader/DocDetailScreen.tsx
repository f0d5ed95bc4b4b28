"use client";

import { useQuery } from "@apollo/client";
import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { ScrollView, type NativeScrollEvent, type NativeSyntheticEvent } from "react-native";
import { H2, SizableText, XStack, YStack } from "tamagui";
import { useAtomValue } from "jotai";
import { getAppHomeHref } from "@/app-shell/layout/constants";
import { useCurrentOrganization } from "@/app-shell/layout/organization";
import { PageHead } from "@/app-shell/PageHead";
import { useApolloIdentityReady, useCacheRestored } from "@/data/client/identityReady";
import { DocDetail } from "@/data/operations";
import { accessTokenAtom } from "@/data/session/clientSession";
import { DocumentFormStateProvider } from "@/documents/form/DocumentFormState";
import { docPagePathText, findDocPageAncestors, findDocPageNeighbours, normalizeDocPagePath } from "@/documents/pages/pageTree";
import { DocumentProgressProvider, useDocumentProgress, useDocumentProgressNavigation } from "@/documents/progress/DocumentProgress";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { __ } from "@/i18n/localisation";
import type { Href } from "@/routing/href";
import { Link } from "@/routing/Link";
import { useLocalSearchParams } from "@/routing/params";
import { EmptyState } from "@/ui/frame/EmptyState";
import { Skeleton } from "@/ui/frame/Skeleton";
import { SAFE_AREA_INSETS } from "@/ui/safeArea";
import { useMediaQuery } from "@/ui/useMediaQuery";
import { DocDetailActionsPanel } from "./DocDetailActionsPanel";
import { DocHeader } from "./DocHeader";
import { ExportMenu } from "./ExportMenu";
import { CommentsPanel } from "@/screens/comments/CommentsPanel";
import { SidePanel } from "@/ui/overlays/SidePanel";
import { useRoutePathname } from "@/routing/location";
import { useRouter } from "@/routing/useRouter";
import { DocModeToggle } from "@/screens/doc-editor/DocModeToggle";
import { editorHref, useEditorWarmUp } from "./editorWarmUp";
import { buildDocCommentsHref, resolveDocIdentifier } from "@/documents/pages/docAddress";
import { DocBreadcrumb, DocPageOutline, DocPagePager, DocPagePicker } from "./PageNavigation";
import {
  buildReaderHead,
  buildShareRecord,
  isCurrentAccount,
  pagerLabel,
  readReaderRoute,
  readerHref,
  readerStructure,
  readerView,
  resolveActivePage,
  rootLabel,
  showsActionsPanel,
  type ReaderDoc,
  type ReaderRoute,
} from "./readerModel";
import { replaceAddress } from "./replaceAddress";

const NARROW_QUERY = "(max-width: 1023px)";
const CONTENT_MAX_WIDTH = 760;
const SIDE_PANEL_WIDTH = 360;
const CONTENT_PADDING = 20;
const ACTIVE_LABEL_SCROLL = 48;
const PROGRESS_KEY = "activePagePath";

// The document view takes its header and footer as components; these stay the same ones across renders so that
// the blocks inside them keep their state, and show what the screen puts in the context.
const ReaderChrome = createContext<{ header: ReactNode; footer: ReactNode }>({ header: null, footer: null });
const ReaderHeaderSlot = () => <>{useContext(ReaderChrome).header}</>;
const ReaderFooterSlot = () => <>{useContext(ReaderChrome).footer}</>;

function ContentSkeleton({ compact = false }: { compact?: boolean }) {
  return (
    <YStack testID={compact ? "DocDetailScreen.PageSkeleton" : "DocDetailScreen.Skeleton"} gap="$3" padding={CONTENT_PADDING} maxWidth={CONTENT_MAX_WIDTH} width="100%" alignSelf="center">
      {compact ? null : <Skeleton width="60%" height={36} />}
      <Skeleton width="100%" height={16} />
      <Skeleton width="92%" height={16} />
      <Skeleton width="75%" height={16} />
    </YStack>
  );
}

function NotFoundView({ testID, title, description, href, action }: { testID: string; title: string; description: string; href: Href; action: string }) {
  return (
    <EmptyState testID={testID} title={title} description={description}>
      <Link href={href} data-testid={`${testID}.Action`} style={{ textDecoration: "none" }}>
        <XStack backgroundColor="$color5" hoverStyle={{ backgroundColor: "$color6" }} paddingHorizontal="$4" paddingVertical="$2.5" borderRadius="$4">
          <SizableText size="$4" fontWeight="600">
            {action}
          </SizableText>
        </XStack>
      </Link>
    </EmptyState>
  );
}

/** The answer shown: the newest, or while another loads the previous one when it is the same document. */
function shownDoc(route: ReaderRoute, data: ReaderDoc | null | undefined, previous: ReaderDoc | null | undefined): ReaderDoc | null {
  if (data?.id) return data;
  if (!previous?.id) return null;
  const same = route.docId ? previous.id === route.docId : previous.slug === route.slug && (previous.user?.username === route.userId || previous.user?.id === route.userId);
  return same ? previous : null;
}

export function DocDetailScreen() {
  const params = useLocalSearchParams();
  const route = useMemo(() => readReaderRoute(params), [params]);
  const routePath = docPagePathText(route.pagePath);
  // The page on screen follows the route, and moves ahead of it while a selection replaces the address.
  const [pagePath, setPagePath] = useState<string[]>(route.pagePath);
  const [followedRoutePath, setFollowedRoutePath] = useState(routePath);
  if (followedRoutePath !== routePath) {
    setFollowedRoutePath(routePath);
    setPagePath(route.pagePath);
  }
  const identifier = resolveDocIdentifier(route);
  const identityReady = useApolloIdentityReady();
  // The reader's progress starts from the document's first answer: the one kept locally must be in the cache by then.
  const cacheRestored = useCacheRestored();
  const session = useAtomValue(accessTokenAtom);
  const query = useQuery<{ node?: ReaderDoc | null }>(DocDetail, {
    variables: { docId: identifier ?? "", pagePath, hasPagePath: pagePath.length > 0 },
    skip: !identityReady || !cacheRestored || !identifier,
    fetchPolicy: "cache-and-network",
    notifyOnNetworkStatusChange: true,
    returnPartialData: true,
  });
  const doc = shownDoc(route, query.data?.node, query.previousData?.node);
  const loading = !identityReady || !cacheRestored || query.loading;
  const persistenceEnabled = identityReady && !query.loading && !!session;
  const docKey = doc?.id ?? "loading";

  return (
    <DocumentFormStateProvider key={docKey}>
      <DocumentProgressProvider doc={doc} persistenceEnabled={persistenceEnabled}>
        <DocDetailBody
          doc={doc}
          route={route}
          pagePath={pagePath}
          setPagePath={setPagePath}
          loading={loading}
          error={!!query.error}
          identityReady={identityReady}
          persistenceEnabled={persistenceEnabled}
          sub={session?.sub ?? null}
        />
      </DocumentProgressProvider>
    </DocumentFormStateProvider>
  );
}

interface BodyProps {
  doc: ReaderDoc | null;
  route: ReaderRoute;
  pagePath: string[];
  setPagePath: (path: string[]) => void;
  loading: boolean;
  error: boolean;
  identityReady: boolean;
  persistenceEnabled: boolean;
  sub: string | null;
}

function DocDetailBody({ doc, route, pagePath, setPagePath, loading, error, identityReady, persistenceEnabled, sub }: BodyProps) {
  const progress = useDocumentProgress();
  const remembered = normalizeDocPagePath(useDocumentProgressNavigation(PROGRESS_KEY));
  const narrow = useMediaQuery(NARROW_QUERY);
  const [organization] = useCurrentOrganization();
  const structure = useMemo(() => readerStructure(doc), [doc]);
  const active = resolveActivePage(doc, structure, pagePath, loading);
  const view = readerView({ doc, identityReady, loading, error, pagePath, activePage: active });
  const activePath = active.entry?.path ?? null;
  const routePath = docPagePathText(route.pagePath);
  const [restored, setRestored] = useState(false);
  const [showActiveLabel, setShowActiveLabel] = useState(false);
  const onCommentsRoute = /\/comments\/?$/.test(useRoutePathname());
  // Opened or closed on this screen; until then the address says. The document stays where it was scrolled to.
  const [commentsOpen, setCommentsOpen] = useState<boolean | null>(null);
  const commentsOpener = useRef<HTMLElement | null>(null);
  const router = useRouter();
  const warmUpEditor = useEditorWarmUp(doc?.id, !!doc?.viewerCanEdit);

  const select = useCallback(
    (path: readonly string[]) => {
      const next = normalizeDocPagePath(path);
      progress.setNavigationState(PROGRESS_KEY, next);
      setPagePath(next);
      if (docPagePathText(next) !== routePath) replaceAddress(readerHref(route, next));
    },
    [progress, setPagePath, route, routePath],
  );

  // The remembered page comes back once, and only when the address names no page.
  useEffect(() => {
    if (!persistenceEnabled || restored || view !== "doc" || !doc) return;
    setRestored(true);
    if (route.pagePath.length > 0) return;
    if (doc.id && remembered.length > 0 && docPagePathText(remembered) !== activePath) select(remembered);
  }, [persistenceEnabled, restored, view, doc, route.pagePath.length, remembered, activePath, select]);

  const rememberedPath = docPagePathText(remembered);
  useEffect(() => {
    if (!persistenceEnabled || route.pagePath.length === 0 || !active.entry) return;
    if (rememberedPath !== active.entry.path) progress.setNavigationState(PROGRESS_KEY, active.entry.pathSlugs);
  }, [persistenceEnabled, route.pagePath.length, active.entry, rememberedPath, progress]);

  const activeId = active.page?.id ?? null;
  useEffect(() => setShowActiveLabel(false), [activeId]);

  if (view === "skeleton") return <ContentSkeleton />;
  if (view === "empty") return <YStack flex={1} />;
  if (view === "doc-not-found" || !doc) {
    return (
      <NotFoundView
        testID="DocDetailScreen.DocNotFound"
        title={__("Document not found")}
        description={__("This document does not exist or you do not have access to it.")}
        href={getAppHomeHref()}
        action={__("Go to the home page")}
      />
    );
  }
  if (view === "page-not-found") {
    return (
      <NotFoundView
        testID="DocDetailScreen.PageNotFound"
        title={__("Page not found")}
        description={__("This page does not exist in the current document.")}
        href={readerHref(route, [])}
        action={__("Back to overview")}
      />
    );
  }

  const ownerIsCurrent = isCurrentAccount(doc.user, { sub, organization });
  const hasPages = structure.outline.length > 0;
  const onRoot = !active.page || !!active.page.isRoot;
  const label = rootLabel(structure);
  const share = buildShareRecord(doc, route, active);
  const head = buildReaderHead(doc, share);
  const choice = { route, onSelect: select };
  const commentsHref = buildDocCommentsHref({ docId: route.docId ?? doc.id, userId: route.userId, slug: route.slug, pagePath });
  const openComments = (opener: HTMLElement) => {
    commentsOpener.current = opener;
    setCommentsOpen(true);
    replaceAddress(commentsHref);
  };
  const actions = showsActionsPanel(doc, ownerIsCurrent) ? (
    <DocDetailActionsPanel doc={doc} route={route} pagePath={pagePath} ownerIsCurrent={ownerIsCurrent} onOpenComments={openComments} />
  ) : null;
  const { previous, next } = findDocPageNeighbours(structure.flat, active.page?.id);
  const card = (entry: typeof previous) => (entry ? { entry, label: pagerLabel(doc, structure, entry) } : null);
  const pageList = { ...choice, rootLabel: label, outline: structure.outline, activePath };

  const header = (
    <YStack gap="$3">
      {onRoot ? <DocHeader doc={doc} /> : null}
      {!onRoot && active.page ? (
        <YStack gap="$2" paddingTop="$4" testID="DocDetailScreen.PageHeader">
          <DocBreadcrumb {...choice} rootLabel={label} ancestors={findDocPageAncestors(structure.outline, active.entry?.pathSlugs ?? [])} />
          <H2 testID="DocDetailScreen.PageTitle" size="$8" fontWeight="700">
            {active.page.name}
          </H2>
        </YStack>
      ) : null}
      {narrow ? actions : null}
    </YStack>
  );
  const footer = (
    <YStack paddingBottom={Math.max(48, SAFE_AREA_INSETS.bottom + 32) + (narrow && hasPages ? 72 : 0)}>
      <DocPagePager {...choice} previous={card(previous)} next={card(next)} />
    </YStack>
  );
  const onScroll = (event: NativeSyntheticEvent<NativeScrollEvent>) => {
    const scrolled = event.nativeEvent.contentOffset.y > ACTIVE_LABEL_SCROLL;
    if (scrolled !== showActiveLabel) setShowActiveLabel(scrolled);
  };
  const activeLabel = active.page ? (onRoot ? label : active.page.name || "") : "";
  const content = active.contentLoading ? null : (active.page?.content ?? doc.content ?? "");
  const showComments = (commentsOpen ?? onCommentsRoute) && !doc.commentsDisabled;
  const closeComments = () => {
    setCommentsOpen(false);
    replaceAddress(readerHref(route, pagePath));
    // WebKit gives a clicked link no focus, so the panel cannot find its opener by itself; a docked panel's
    // opener was drawn again when the side panel came back.
    requestAnimationFrame(() => {
      const opener = commentsOpener.current;
      const target = opener?.isConnected ? opener : document.querySelector<HTMLElement>('[data-testid="DocDetailScreen.CommentCount"]');
      target?.focus();
    });
  };
  const comments = (presentation: "docked" | "overlay") => (
    <CommentsPanel
      docId={doc.id ?? route.docId}
      redirect={commentsHref}
      presentation={presentation}
      onClose={closeComments}
    />
  );

  return (
    <YStack testID="DocDetailScreen" flex={1} minHeight={0}>
      <PageHead title={head.title} description={head.description} openGraph={head.openGraph} />
      <XStack paddingHorizontal={CONTENT_PADDING} paddingTop="$2" alignItems="center" justifyContent="space-between">
        {doc.viewerCanEdit ? (
          <DocModeToggle
            mode="view"
            showSource={false}
            onEditIntent={warmUpEditor}
            onEdit={() => {
              warmUpEditor();
              return router.push(editorHref(doc.id, docPagePathText(pagePath)));
            }}
          />
        ) : (
          <YStack />
        )}
        <ExportMenu doc={doc} share={share} />
      </XStack>
      {narrow && hasPages ? (
        <YStack paddingHorizontal={CONTENT_PADDING} paddingTop="$2">
          <DocPagePicker {...pageList} activeLabel={activeLabel} showActiveLabel={showActiveLabel} />
        </YStack>
      ) : null}
      <XStack flex={1} minHeight={0}>
        <YStack flex={1} minWidth={0}>
          {content === null ? (
            <ScrollView>
              <YStack maxWidth={CONTENT_MAX_WIDTH} width="100%" alignSelf="center" paddingHorizontal={CONTENT_PADDING}>
                {header}
              </YStack>
              <ContentSkeleton compact />
            </ScrollView>
          ) : (
            <ReaderChrome.Provider value={{ header, footer }}>
            <MdxDocument
              doc={doc}
              scrollToTopKey={active.page?.id ?? (activePath || "root")}
              HeaderComponent={ReaderHeaderSlot}
              FooterComponent={ReaderFooterSlot}
              scrollViewProps={{
                onScroll,
                scrollEventThrottle: 16,
                contentContainerStyle: { paddingHorizontal: CONTENT_PADDING, maxWidth: CONTENT_MAX_WIDTH, width: "100%", alignSelf: "center" },
              }}
            >
              {content}
            </MdxDocument>
            </ReaderChrome.Provider>
          )}
        </YStack>
        {showComments && !narrow ? (
          <YStack testID="DocDetailScreen.SidePanel" width={SIDE_PANEL_WIDTH} minWidth={SIDE_PANEL_WIDTH} flexShrink={0}>
            {comments("docked")}
          </YStack>
        ) : !narrow && (actions || hasPages) ? (
          <YStack testID="DocDetailScreen.SidePanel" width={SIDE_PANEL_WIDTH} minWidth={SIDE_PANEL_WIDTH} flexShrink={0}>
            <ScrollView contentContainerStyle={{ padding: 12, gap: 16 }}>
              {actions}
              {hasPages ? <DocPageOutline {...pageList} /> : null}
            </ScrollView>
          </YStack>
        ) : null}
      </XStack>
      {narrow ? (
        <SidePanel open={showComments} onOpenChange={(open) => (open ? undefined : closeComments())} title={__("Comments")} closeLabel={__("Close comments")} side="right">
          {comments("overlay")}
        </SidePanel>
      ) : null}
    </YStack>
  );
}
