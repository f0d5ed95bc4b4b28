// A document's pages arrive as flat records; the reader and the editor both see them as one ordered tree.

export interface DocPageRecord {
  id: string;
  name?: string | null;
  slug?: string | null;
  summary?: string | null;
  content?: string | null;
  isRoot?: boolean | null;
  parentPageId?: string | null;
  position?: number | null;
  pathSlugs?: readonly string[] | null;
}

export interface DocPageNode<P extends DocPageRecord = DocPageRecord> {
  page: P;
  children: DocPageNode<P>[];
  /** The slugs from the top; empty for the root page. */
  pathSlugs: string[];
}

export interface DocPageEntry<P extends DocPageRecord = DocPageRecord> {
  page: P;
  pathSlugs: string[];
  /** Slug-path length less one, never below 0. */
  depth: number;
  /** The slug path joined with "/". */
  path: string;
}

const collator = new Intl.Collator(undefined);

function comparePages(a: DocPageRecord, b: DocPageRecord): number {
  const byPosition = (a.position ?? 0) - (b.position ?? 0);
  if (byPosition !== 0) return byPosition;
  const byName = collator.compare(a.name ?? "", b.name ?? "");
  if (byName !== 0) return byName;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

/** Records grouped under their parents, each group in position, then name, then id order. */
export function buildDocPageTree<P extends DocPageRecord>(pages: readonly (P | null | undefined)[] | null | undefined): DocPageNode<P>[] {
  const groups = new Map<string | null, P[]>();
  for (const page of pages ?? []) {
    if (!page) continue;
    const parent = page.parentPageId ?? null;
    groups.set(parent, [...(groups.get(parent) ?? []), page]);
  }
  const build = (parent: string | null, parentSlugs: string[]): DocPageNode<P>[] =>
    [...(groups.get(parent) ?? [])].sort(comparePages).map((page) => {
      const pathSlugs = page.isRoot ? [] : page.slug ? [...parentSlugs, page.slug] : [...parentSlugs];
      return { page, pathSlugs, children: build(page.id, pathSlugs) };
    });
  return build(null, []);
}

function entryOf<P extends DocPageRecord>(page: P, pathSlugs: string[]): DocPageEntry<P> {
  return { page, pathSlugs, depth: Math.max(0, pathSlugs.length - 1), path: pathSlugs.join("/") };
}

/** Depth first, a page before its children. */
export function flattenDocPageTree<P extends DocPageRecord>(tree: readonly DocPageNode<P>[]): DocPageEntry<P>[] {
  return tree.flatMap((node) => [entryOf(node.page, node.pathSlugs), ...flattenDocPageTree(node.children)]);
}

/** The reader's page structure: every page in reading order, the outline (without root pages) and the root page. */
export interface DocPageStructure<P extends DocPageRecord = DocPageRecord> {
  flat: DocPageEntry<P>[];
  outline: DocPageEntry<P>[];
  root: DocPageEntry<P> | null;
}

export function buildDocPageStructure<P extends DocPageRecord>(
  pages: readonly (P | null | undefined)[] | null | undefined,
  rootPage?: P | null,
): DocPageStructure<P> {
  const flat = flattenDocPageTree(buildDocPageTree(pages));
  const outline = flat.filter((entry) => !entry.page.isRoot);
  const root = rootPage ? entryOf(rootPage, []) : (flat.find((entry) => entry.page.isRoot) ?? null);
  return { flat, outline, root };
}

/** The pages before and after the active one in reading order. */
export function findDocPageNeighbours<P extends DocPageRecord>(
  flat: readonly DocPageEntry<P>[],
  activePageId: string | null | undefined,
): { previous: DocPageEntry<P> | null; next: DocPageEntry<P> | null } {
  const index = activePageId ? flat.findIndex((entry) => entry.page.id === activePageId) : -1;
  if (index < 0) return { previous: null, next: null };
  return { previous: flat[index - 1] ?? null, next: flat[index + 1] ?? null };
}

/** The outline entries above a page: one for each proper prefix of its slug path, missing ones skipped. */
export function findDocPageAncestors<P extends DocPageRecord>(
  outline: readonly DocPageEntry<P>[],
  pathSlugs: readonly string[],
): DocPageEntry<P>[] {
  const byPath = new Map(outline.map((entry) => [entry.path, entry]));
  const ancestors: DocPageEntry<P>[] = [];
  for (let length = 1; length < pathSlugs.length; length += 1) {
    const entry = byPath.get(pathSlugs.slice(0, length).join("/"));
    if (entry) ancestors.push(entry);
  }
  return ancestors;
}

/** A page path as its segments: lists and texts are split at "/", empty parts dropped; anything else is empty. */
export function normalizeDocPagePath(path: unknown): string[] {
  const parts = Array.isArray(path) ? path.flatMap((part) => (typeof part === "string" ? part.split("/") : [])) : typeof path === "string" ? path.split("/") : [];
  return parts.filter((part) => part !== "");
}

export const docPagePathText = (path: readonly string[]): string => path.join("/");
