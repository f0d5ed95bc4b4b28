// A document's pages arrive as flat records; the reader and the editor both see them as one ordered tree.
import { ulid } from "ulid";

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

// ---- Page snapshots: the nested form the editor holds and sends, with pages the service has not seen yet ----

/** One page as the editor holds it; `id` only once the service has saved it, `clientId` while edited. */
export interface DocPageSnapshot {
  id?: string;
  clientId?: string;
  name?: string;
  slug?: string;
  content?: string;
  children: DocPageSnapshot[];
}

/** The first page of a document stands for the document itself in page selections. */
export const OVERVIEW_PAGE_ID = "__overview__";

const CLIENT_PAGE_PREFIX = "client-page-";

/** A client id for a page the service has not saved: the text given, else a new ULID. */
export function buildDocPageClientId(id?: string): string {
  return `${CLIENT_PAGE_PREFIX}${id ?? ulid()}`;
}

/** The nodes as sent to the service: missing nodes dropped, only known fields kept, ids when asked for. */
export function sanitizeDocPageSnapshot(nodes: readonly (DocPageSnapshot | null | undefined)[] | null | undefined, { includeIds = true } = {}): DocPageSnapshot[] {
  return (nodes ?? []).flatMap((node) => {
    if (!node) return [];
    const clean: DocPageSnapshot = { children: [] };
    if (includeIds && node.id) clean.id = node.id;
    if (node.name !== undefined) clean.name = node.name;
    if (node.slug !== undefined) clean.slug = node.slug;
    if (node.content !== undefined) clean.content = node.content;
    clean.children = sanitizeDocPageSnapshot(node.children, { includeIds });
    return [clean];
  });
}

function snapshotOf(node: DocPageNode): DocPageSnapshot {
  const { id, name, slug, content } = node.page;
  return {
    id,
    ...(name != null ? { name } : {}),
    ...(slug != null ? { slug } : {}),
    ...(content != null ? { content } : {}),
    children: node.children.map(snapshotOf),
  };
}

/** The pages below the document's own first page, as a snapshot tree. */
export function buildDocPageSnapshot(pages: readonly (DocPageRecord | null | undefined)[] | null | undefined, { includeIds = true } = {}): DocPageSnapshot[] {
  const tree = buildDocPageTree(pages);
  const root = tree.find((node) => node.page.isRoot) ?? tree[0];
  return root ? sanitizeDocPageSnapshot(root.children.map(snapshotOf), { includeIds }) : [];
}

/** Every node carries a client id: its own, else its service id, else a new one. */
export function withDocPageClientIds(nodes: readonly DocPageSnapshot[]): DocPageSnapshot[] {
  return nodes.map((node) => ({ ...node, clientId: node.clientId ?? node.id ?? buildDocPageClientId(), children: withDocPageClientIds(node.children) }));
}

/** A snapshot node with where it stands in the tree. */
export interface DocPageFlatEntry {
  node: DocPageSnapshot;
  depth: number;
  parentClientId: string | null;
  path: number[];
  siblingIndex: number;
  siblingCount: number;
}

/** Depth first, a node before its children. */
export function flattenDocPages(nodes: readonly DocPageSnapshot[], depth = 0, parentClientId: string | null = null, path: number[] = []): DocPageFlatEntry[] {
  return nodes.flatMap((node, siblingIndex) => {
    const at = [...path, siblingIndex];
    return [
      { node, depth, parentClientId, path: at, siblingIndex, siblingCount: nodes.length },
      ...flattenDocPages(node.children, depth + 1, node.clientId ?? null, at),
    ];
  });
}

export function findDocPage(nodes: readonly DocPageSnapshot[], clientId: string): DocPageSnapshot | null {
  for (const node of nodes) {
    if (node.clientId === clientId) return node;
    const found = findDocPage(node.children, clientId);
    if (found) return found;
  }
  return null;
}

/** Runs `change` on the list of siblings holding the client id; the same list comes back when nothing changed. */
function changeSiblings(nodes: DocPageSnapshot[], clientId: string, change: (siblings: DocPageSnapshot[], index: number) => DocPageSnapshot[]): DocPageSnapshot[] {
  const index = nodes.findIndex((node) => node.clientId === clientId);
  if (index >= 0) return change(nodes, index);
  let changed = false;
  const next = nodes.map((node) => {
    const children = changeSiblings(node.children, clientId, change);
    if (children === node.children) return node;
    changed = true;
    return { ...node, children };
  });
  return changed ? next : nodes;
}

export function updateDocPage(nodes: DocPageSnapshot[], clientId: string, change: (node: DocPageSnapshot) => DocPageSnapshot): DocPageSnapshot[] {
  return changeSiblings(nodes, clientId, (siblings, index) => siblings.map((node, at) => (at === index ? change(node) : node)));
}

export function removeDocPage(nodes: DocPageSnapshot[], clientId: string): DocPageSnapshot[] {
  return changeSiblings(nodes, clientId, (siblings, index) => siblings.filter((_, at) => at !== index));
}

/**
 * Puts a page (with its subtree) back among the children of `parentClientId` (the top level for null) at `index`,
 * clamped to the siblings there; a parent that no longer exists puts it at the end of the top level.
 */
export function insertDocPage(nodes: DocPageSnapshot[], node: DocPageSnapshot, parentClientId: string | null, index: number): DocPageSnapshot[] {
  const into = (siblings: DocPageSnapshot[]) => {
    const next = [...siblings];
    next.splice(Math.max(0, Math.min(index, siblings.length)), 0, node);
    return next;
  };
  if (parentClientId === null || !findDocPage(nodes, parentClientId)) return parentClientId === null ? into(nodes) : [...nodes, node];
  return updateDocPage(nodes, parentClientId, (parent) => ({ ...parent, children: into(parent.children) }));
}

export function moveDocPageToIndex(nodes: DocPageSnapshot[], clientId: string, target: number): DocPageSnapshot[] {
  return changeSiblings(nodes, clientId, (siblings, index) => {
    if (!Number.isInteger(target) || target < 0 || target >= siblings.length || target === index) return siblings;
    const next = siblings.filter((_, at) => at !== index);
    next.splice(target, 0, siblings[index]!);
    return next;
  });
}

export function moveDocPageUp(nodes: DocPageSnapshot[], clientId: string): DocPageSnapshot[] {
  const entry = flattenDocPages(nodes).find((item) => item.node.clientId === clientId);
  return entry ? moveDocPageToIndex(nodes, clientId, entry.siblingIndex - 1) : nodes;
}

export function moveDocPageDown(nodes: DocPageSnapshot[], clientId: string): DocPageSnapshot[] {
  const entry = flattenDocPages(nodes).find((item) => item.node.clientId === clientId);
  return entry ? moveDocPageToIndex(nodes, clientId, entry.siblingIndex + 1) : nodes;
}

/** The page becomes the last child of its previous sibling. */
export function indentDocPage(nodes: DocPageSnapshot[], clientId: string): DocPageSnapshot[] {
  return changeSiblings(nodes, clientId, (siblings, index) => {
    if (index === 0) return siblings;
    const previous = siblings[index - 1]!;
    const moved = { ...previous, children: [...previous.children, siblings[index]!] };
    return siblings.flatMap((node, at) => (at === index ? [] : at === index - 1 ? [moved] : [node]));
  });
}

/** The page becomes the next sibling of its parent. */
export function outdentDocPage(nodes: DocPageSnapshot[], clientId: string): DocPageSnapshot[] {
  const parentIndex = nodes.findIndex((node) => node.children.some((child) => child.clientId === clientId));
  if (parentIndex >= 0) {
    const parent = nodes[parentIndex]!;
    const page = parent.children.find((child) => child.clientId === clientId)!;
    const next = [...nodes];
    next.splice(parentIndex, 1, { ...parent, children: parent.children.filter((child) => child !== page) }, page);
    return next;
  }
  let changed = false;
  const next = nodes.map((node) => {
    const children = outdentDocPage(node.children, clientId);
    if (children === node.children) return node;
    changed = true;
    return { ...node, children };
  });
  return changed ? next : nodes;
}

/** A slug made of the base text that no page of the tree uses yet ("-2", "-3", ... appended when taken). */
export function buildUniqueDocPageSlug(nodes: readonly DocPageSnapshot[], base = "new page"): string {
  const slug = base.trim().toLowerCase().replace(/[^a-z0-9]+/g, "-").replace(/^-+|-+$/g, "") || "page";
  const taken = new Set(flattenDocPages(nodes).map((entry) => entry.node.slug));
  let candidate = slug;
  for (let n = 2; taken.has(candidate); n += 1) candidate = `${slug}-${n}`;
  return candidate;
}

/** Whether a page the service has not saved still has no name. */
export function hasUnnamedNewDocPages(nodes: readonly DocPageSnapshot[]): boolean {
  return flattenDocPages(nodes).some((entry) => !entry.node.id && !(entry.node.name ?? "").trim());
}

/**
 * After a save, the pages the service answered give their ids to the pages now in the editor. The sent tree and the
 * answered one are walked together, each sent page matched by id, else by slug; a saved page is matched at most once,
 * so two sent pages with one slug never both take the same id.
 */
export function reconcileDocPageIds(current: DocPageSnapshot[], submitted: readonly DocPageSnapshot[], saved: readonly DocPageSnapshot[]): DocPageSnapshot[] {
  const ids = new Map<string, string>();
  const match = (sent: readonly DocPageSnapshot[], answered: readonly DocPageSnapshot[]) => {
    const free = [...answered];
    const take = (found: DocPageSnapshot | undefined) => {
      if (found) free.splice(free.indexOf(found), 1);
      return found;
    };
    for (const node of sent) {
      const pair = take(free.find((item) => !!node.id && item.id === node.id) ?? free.find((item) => item.slug !== undefined && item.slug === node.slug));
      if (!pair) continue;
      if (node.clientId && pair.id) ids.set(node.clientId, pair.id);
      match(node.children, pair.children);
    }
  };
  match(submitted, saved);
  const apply = (nodes: DocPageSnapshot[]): DocPageSnapshot[] => {
    let changed = false;
    const next = nodes.map((node) => {
      const id = node.clientId ? ids.get(node.clientId) : undefined;
      const children = apply(node.children);
      if ((id === undefined || id === node.id) && children === node.children) return node;
      changed = true;
      return { ...node, ...(id !== undefined ? { id } : {}), children };
    });
    return changed ? next : nodes;
  };
  return apply(current);
}
