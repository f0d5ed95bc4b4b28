// What the reader derives from its route and the DocDetail answer; no rendering here.
import type { ArtworkRecord } from "@/documents/artwork/artwork";
import { buildDocHref } from "@/documents/pages/docAddress";
import { buildDocPageStructure, docPagePathText, normalizeDocPagePath, type DocPageEntry, type DocPageRecord, type DocPageStructure } from "@/documents/pages/pageTree";
import type { OpenGraphRecord } from "@/app-shell/PageHead";
import { __ } from "@/i18n/localisation";
import { DESKTOP_ROUTE_SEGMENT } from "@/routing/desktopRoute";
import type { Href } from "@/routing/href";
import { PRODUCT } from "@/settings/product";

export interface ReaderUser {
  id: string;
  name?: string | null;
  username?: string | null;
  avatar?: { thumbnail?: string | null; uri?: string | null } | null;
  isFollowing?: boolean | null;
  isSubscribed?: boolean | null;
}

interface ReaderSave {
  id: string;
  docId?: string | null;
  deleted?: string | null;
}

export interface ReaderDoc {
  __typename?: "Doc";
  id: string;
  name?: string | null;
  summary?: string | null;
  slug?: string | null;
  tags?: readonly string[] | null;
  content?: string | null;
  accessScope?: string | null;
  template?: boolean | null;
  commentsDisabled?: boolean | null;
  savesDisabled?: boolean | null;
  viewerCanEdit?: boolean | null;
  modified?: string | null;
  preview?: { revision?: string | number | null } | null;
  avatar?: ArtworkRecord | null;
  cover?: ArtworkRecord | null;
  user?: ReaderUser | null;
  viewerSaves?: { nodes?: readonly ReaderSave[] | null } | null;
  activeShares?: { nodes?: readonly { id: string; user?: ReaderUser | null }[] | null } | null;
  rootPage?: DocPageRecord | null;
  pageByPath?: DocPageRecord | null;
  pages?: { nodes?: readonly DocPageRecord[] | null } | null;
  comments?: { totalCount?: number | null } | null;
  saves?: { totalCount?: number | null } | null;
  viewerInteractions?: { nodes?: readonly { id: string; componentId?: string | null; content?: unknown }[] | null } | null;
  interactions?: { nodes?: readonly { id: string; componentId?: string | null; content?: unknown }[] | null } | null;
}

export interface ReaderRoute {
  docId: string | null;
  userId: string | null;
  slug: string | null;
  pagePath: string[];
}

// The export has one page per route shape; its literal segment is no value of the route.
const routeValue = (value: unknown): string | null => {
  const text = Array.isArray(value) ? value.join("/") : value;
  return typeof text === "string" && text !== "" && text !== DESKTOP_ROUTE_SEGMENT ? text : null;
};

export function readReaderRoute(params: Record<string, string | string[] | undefined>): ReaderRoute {
  const pagePath = normalizeDocPagePath(params.pagePath).filter((segment) => segment !== DESKTOP_ROUTE_SEGMENT);
  return { docId: routeValue(params.docId), userId: routeValue(params.userId), slug: routeValue(params.slug), pagePath };
}

/** The reader's address for a page of the routed document, in the route's own form. */
export const readerHref = (route: ReaderRoute, pagePath: readonly string[]): Href =>
  buildDocHref({ docId: route.docId, userId: route.userId, slug: route.slug, pagePath });

export interface ActivePage {
  page: DocPageRecord | null;
  entry: DocPageEntry | null;
  /** A different page of the document is on its way: its outline entry is known, its content not yet. */
  contentLoading: boolean;
}

const pageEntry = (structure: DocPageStructure, page: DocPageRecord): DocPageEntry =>
  structure.flat.find((entry) => entry.page.id === page.id) ?? {
    page,
    pathSlugs: page.isRoot ? [] : [...(page.pathSlugs ?? [])],
    depth: Math.max(0, (page.pathSlugs?.length ?? 0) - 1),
    path: docPagePathText(page.pathSlugs ?? []),
  };

export function resolveActivePage(doc: ReaderDoc | null, structure: DocPageStructure, pagePath: readonly string[], loading: boolean): ActivePage {
  if (!doc) return { page: null, entry: null, contentLoading: false };
  if (pagePath.length === 0) {
    const root = doc.rootPage ?? structure.root?.page ?? null;
    return { page: root, entry: root ? pageEntry(structure, root) : null, contentLoading: false };
  }
  const wanted = docPagePathText(pagePath);
  const answered = doc.pageByPath;
  if (answered && docPagePathText(answered.pathSlugs ?? []) === wanted) return { page: answered, entry: pageEntry(structure, answered), contentLoading: false };
  if (!loading) return { page: null, entry: null, contentLoading: false };
  const entry = structure.outline.find((candidate) => candidate.path === wanted) ?? null;
  return { page: entry?.page ?? null, entry, contentLoading: entry !== null };
}

export const readerStructure = (doc: ReaderDoc | null): DocPageStructure =>
  buildDocPageStructure(doc?.pages?.nodes ?? [], doc?.rootPage ?? null);

export const rootLabel = (structure: DocPageStructure): string => structure.root?.page.name || __("Overview");

/** The pager names the root page after the document. */
export const pagerLabel = (doc: ReaderDoc | null, structure: DocPageStructure, entry: DocPageEntry): string =>
  entry.page.isRoot ? doc?.name || rootLabel(structure) : entry.page.name || "";

export type ReaderView = "skeleton" | "doc-not-found" | "page-not-found" | "doc" | "empty";

export function readerView({ doc, identityReady, loading, error, pagePath, activePage }: {
  doc: ReaderDoc | null;
  identityReady: boolean;
  loading: boolean;
  error: boolean;
  pagePath: readonly string[];
  activePage: ActivePage;
}): ReaderView {
  if (!doc) {
    if (!identityReady || loading) return "skeleton";
    return error ? "empty" : "doc-not-found";
  }
  if (!loading && pagePath.length > 0 && !activePage.page) return "page-not-found";
  return "doc";
}

export const isSaved = (doc: ReaderDoc | null) => (doc?.viewerSaves?.nodes?.length ?? 0) > 0;

export interface CurrentAccount {
  sub: string | null;
  organization: { id: string; username?: string | null } | null;
}

export function isCurrentAccount(user: ReaderUser | null | undefined, account: CurrentAccount): boolean {
  if (!user?.id) return false;
  if (user.id === account.sub || user.id === account.organization?.id) return true;
  return !!account.organization?.username && account.organization.username === user.username;
}

export function showsActionsPanel(doc: ReaderDoc, ownerIsCurrent: boolean): boolean {
  return !!doc.template || !doc.savesDisabled || !doc.commentsDisabled || !ownerIsCurrent || (doc.activeShares?.nodes?.length ?? 0) > 0;
}

/** A tag's listing: the private scope unless the document is open to anyone. */
export function tagHref(tag: string, accessScope: string | null | undefined): Href {
  return { pathname: "tag/[tagName]", params: { tagName: tag, ...(accessScope === "ANYONE" ? {} : { scope: "private" }) } };
}

export interface ShareRecord {
  title: string;
  description: string;
  url: string;
}

export function buildShareRecord(doc: ReaderDoc, route: ReaderRoute, active: ActivePage): ShareRecord {
  const onRoot = !active.page || !!active.page.isRoot;
  const docName = doc.name ?? "";
  const title = onRoot || !active.page?.name ? docName : `${active.page.name} - ${docName}`;
  const description = active.page?.summary || doc.summary || "";
  const owner = doc.user?.username;
  const base = owner && doc.slug ? `${owner}/${doc.slug}` : route.userId && route.slug ? `${route.userId}/${route.slug}` : `doc/${doc.id}`;
  const pagePart = !onRoot && active.entry?.path ? `/${active.entry.path}` : "";
  return { title, description, url: `${PRODUCT.webUrl}/${base}${pagePart}` };
}

export interface ReaderHead {
  title: string;
  description: string;
  openGraph: OpenGraphRecord;
}

export function buildReaderHead(doc: ReaderDoc, share: ShareRecord): ReaderHead {
  const ogTitle = `${share.title} - ${PRODUCT.name}`;
  const version = doc.preview?.revision ?? doc.modified ?? null;
  const image = `${PRODUCT.webUrl}/doc/${encodeURIComponent(doc.id)}/preview${version === null ? "" : `?v=${encodeURIComponent(String(version))}`}`;
  return {
    title: share.title,
    description: share.description,
    openGraph: {
      type: "article",
      title: ogTitle,
      ...(doc.accessScope === "ANYONE" ? { image: { url: image, width: 1200, height: 630, alt: share.title } } : {}),
    },
  };
}
