import type { DocumentNode } from "graphql";
import { DeviceDocsList, DocsList, DocumentSearch } from "@/data/operations";
import { __ } from "@/i18n/localisation";
import type { OrganizationAccount } from "@/app-shell/layout/organization";
import type { Href } from "@/routing/href";

export type SearchScope = "library" | "public";

export interface SearchDoc {
  id: string;
  name?: string | null;
  summary?: string | null;
  slug?: string | null;
  avatar?: { thumbnail?: string | null; uri?: string | null; kind?: string | null; presetKey?: string | null } | null;
  user?: { id?: string; username?: string | null; name?: string | null; avatar?: unknown } | null;
}

export interface SearchItem {
  key: string;
  kind: "document" | "action";
  title: string;
  summary?: string;
  context?: string;
  user?: SearchDoc["user"];
  doc?: SearchDoc;
  icon: "document" | "new-doc" | "docs" | "projects" | "saved";
  href?: Href;
  accessibilityLabel?: string;
}

export function documentItem(doc: SearchDoc): SearchItem {
  const context = doc.user?.username || doc.user?.name || undefined;
  return {
    key: doc.id,
    kind: "document",
    title: doc.name || __("Untitled"),
    ...(doc.summary ? { summary: doc.summary } : {}),
    ...(context ? { context } : {}),
    user: doc.user,
    doc,
    icon: "document",
  };
}

/** The fixed places offered in the library scope, in order. */
export function shortcutActions(signedIn: boolean, organization: OrganizationAccount | null): SearchItem[] {
  const org = organization?.username ?? organization?.id;
  const actions: SearchItem[] = [
    { key: "new-doc", kind: "action", title: __("New doc"), icon: "new-doc", href: "doc/create" },
    {
      key: "docs",
      kind: "action",
      title: __("Docs"),
      icon: "docs",
      href: organization ? { pathname: "organization/[userId]/docs", params: { userId: org } } : "/library",
    },
  ];
  if (signedIn) {
    actions.push({
      key: "projects",
      kind: "action",
      title: __("Projects"),
      icon: "projects",
      href: organization ? { pathname: "organization/[userId]/projects", params: { userId: org } } : "projects",
    });
  }
  if (!organization) {
    actions.push({ key: "saved", kind: "action", title: __("Saved"), icon: "saved", href: { pathname: "/library", params: { view: "saved" } } });
  }
  return actions;
}

export interface SearchRequest {
  query: DocumentNode;
  variables: Record<string, unknown>;
  /** Where the documents are in the answer. */
  nodes: (data: unknown) => SearchDoc[];
}

const nodesAt =
  (...path: string[]) =>
  (data: unknown): SearchDoc[] => {
    let value: unknown = data;
    for (const key of path) value = value && typeof value === "object" ? (value as Record<string, unknown>)[key] : undefined;
    return Array.isArray(value) ? (value as SearchDoc[]) : [];
  };

/** The query for a scope and viewer: 20 results while a query is typed, else the 9 most recent. */
export function searchRequest(scope: SearchScope, signedIn: boolean, organization: OrganizationAccount | null, query: string): SearchRequest {
  const page = { offset: 0, limit: query ? 20 : 9 };
  if (scope === "public") {
    return { query: DocsList, variables: { ...page, ...(query ? { search: query } : {}) }, nodes: nodesAt("doc", "docs", "nodes") };
  }
  if (!signedIn) {
    return { query: DeviceDocsList, variables: { ...page, ...(query ? { search: query } : {}) }, nodes: nodesAt("device", "docs", "nodes") };
  }
  return {
    query: DocumentSearch,
    variables: { ...page, ...(organization ? { workspaceId: organization.id } : {}), query: query || null },
    nodes: nodesAt("user", "searchDocs", "nodes"),
  };
}

/** The rows: the documents, then the shortcut actions when nothing is searched for (library scope only). */
export function searchItems(docs: SearchDoc[], query: string, scope: SearchScope, actions: SearchItem[]): SearchItem[] {
  const documents = docs.map(documentItem);
  return !query && scope === "library" ? [...documents, ...actions] : documents;
}

/** The next active position, wrapping around at both ends. */
export function stepActive(index: number, delta: number, count: number): number {
  if (count === 0) return 0;
  return (((index + delta) % count) + count) % count;
}

/** Enter chooses only once the typed text is the query and nothing is loading. */
export function canChoose(typed: string, query: string, loading: boolean): boolean {
  return typed.trim() === query && !loading;
}

export interface HighlightPart {
  text: string;
  highlighted: boolean;
}

const escapeRegExp = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

/** The text cut into parts, the query's words (longest first, case-insensitive, taken literally) marked. */
export function highlightParts(text: string, query: string): HighlightPart[] {
  const words = [...new Set(query.split(/\s+/).filter(Boolean))].sort((a, b) => b.length - a.length);
  if (words.length === 0 || !text) return text ? [{ text, highlighted: false }] : [];
  const pattern = new RegExp(`(${words.map(escapeRegExp).join("|")})`, "gi");
  return text
    .split(pattern)
    .filter((piece) => piece !== "")
    .map((piece) => ({ text: piece, highlighted: words.some((word) => word.toLowerCase() === piece.toLowerCase()) }));
}

/** An item's accessible name: its own, else title, summary and owner joined. */
export function itemLabel(item: SearchItem): string {
  return item.accessibilityLabel ?? [item.title, item.summary, item.context].filter(Boolean).join(", ");
}

