// DocDetail answers for the reader's tests: every field the query selects, so the cache holds complete records.
import { PROGRESS_COMPONENT_ID } from "@/documents/progress/docRuntimeRecord";

const page = (id: string, name: string, slug: string, parentPageId: string | null, position: number, pathSlugs: string[], content: string) => ({
  __typename: "Page",
  id,
  docId: "doc-1",
  parentPageId,
  name,
  slug,
  summary: null,
  position,
  isRoot: parentPageId === null,
  modified: "2026-05-01T00:00:00.000Z",
  content,
  pathSlugs,
});

export const PAGES = {
  root: page("p-root", "Tide guide", "", null, 0, [], "Root page text."),
  rule: page("p-rule", "Rule of twelfths", "rule", "p-root", 0, ["rule"], "Rule text."),
  example: page("p-example", "Worked example", "example", "p-rule", 0, ["rule", "example"], "Example text."),
  safety: page("p-safety", "Safety", "safety", "p-root", 1, ["safety"], "Safety text."),
};

const user = (id: string, name: string, username: string) => ({ __typename: "User", id, name, username, avatar: null });

export interface FixtureOptions {
  saved?: boolean;
  remembered?: string[];
  pages?: boolean;
  ownerId?: string;
}

export function docNode({ saved = false, remembered, pages = true, ownerId = "u-owner" }: FixtureOptions = {}, pageByPath?: keyof typeof PAGES | null) {
  const progress = remembered
    ? [{ __typename: "Interaction", id: "int-progress", userId: "u1", componentId: PROGRESS_COMPONENT_ID, private: true, created: null, docId: "doc-1", content: { kind: "docRuntime", version: 1, updatedAt: "2026-05-01T00:00:00.000Z", drafts: {}, components: {}, navigation: { activePagePath: remembered } } }]
    : [];
  return {
    __typename: "Doc",
    id: "doc-1",
    userId: ownerId,
    projectId: null,
    viewerCanEdit: false,
    viewerCanManage: false,
    deviceId: null,
    name: "Tide Tables",
    summary: "Read a tide table.",
    tags: ["sea"],
    slug: "tide-tables",
    category: null,
    subCategory: null,
    status: "PUBLISHED",
    accessScope: "ANYONE",
    listedPublicly: false,
    featured: false,
    template: false,
    commentsDisabled: false,
    savesDisabled: false,
    language: "EN",
    created: "2026-04-01T00:00:00.000Z",
    modified: "2026-05-01T00:00:00.000Z",
    deleted: null,
    viewerSaves: { __typename: "SaveConnection", nodes: saved ? [{ __typename: "Save", id: "save-1", docId: "doc-1", userId: "u1", deviceId: null, created: "2026-05-01T00:00:00.000Z", deleted: null }] : [] },
    avatar: null,
    cover: null,
    preview: null,
    user: { ...user(ownerId, "Wren Writer", "wren"), isFollowing: false, isSubscribed: false },
    activeShares: { __typename: "ShareConnection", nodes: [] },
    content: PAGES.root.content,
    ...(pageByPath === undefined ? { rootPage: PAGES.root } : { pageByPath: pageByPath === null ? null : PAGES[pageByPath] }),
    pages: { __typename: "PageConnection", nodes: pages ? Object.values(PAGES).map(({ content: _content, pathSlugs: _pathSlugs, ...outline }) => outline) : [] },
    comments: { __typename: "CommentConnection", totalCount: 2 },
    saves: { __typename: "SaveConnection", totalCount: saved ? 1 : 0 },
    viewerInteractions: { __typename: "InteractionConnection", nodes: progress },
    interactions: { __typename: "InteractionConnection", nodes: progress },
    relatedDocs: { __typename: "DocConnection", nodes: [] },
  };
}

/** Answers DocDetail for any page path of the fixture document (null for an unknown one). */
export function docDetailAnswer(options: FixtureOptions = {}) {
  return (variables: Record<string, unknown>) => {
    const path = (variables.pagePath as string[] | undefined) ?? [];
    if (!variables.hasPagePath) return { node: docNode(options) };
    const key = (Object.keys(PAGES) as (keyof typeof PAGES)[]).find((name) => PAGES[name].pathSlugs.join("/") === path.join("/"));
    return { node: docNode(options, key ?? null) };
  };
}
