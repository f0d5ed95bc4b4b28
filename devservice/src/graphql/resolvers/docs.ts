// Docs: their fields as the caller sees them, the lists that hold them, and create, update and delete.
import { accountRole, atLeast, canEditDoc, canManageDoc, canSeeInteraction, isAuthor } from '../../access/roles.ts';
import { docAudience } from '../../realtime/audience.ts';
import { newId, now } from '../../store/ids.ts';
import type { DocRecord, PageRecord } from '../../store/records.ts';
import { connection, newestFirst, type PageArgs } from '../connection.ts';
import type { RequestContext } from '../context.ts';
import { fail, NODE_NOT_FOUND, NOT_ALLOWED, NOT_AUTHORIZED } from '../errors.ts';
import {
  artworkInput,
  artworkNode,
  editableDoc,
  editableProject,
  given,
  liveUser,
  manageableDoc,
  publicUploadUrl,
} from '../lookups.ts';
import { noteDoc, notePage } from '../notes.ts';
import { saveDocChats, type ChatInput } from './chats.ts';
import { exportUrl } from './exports.ts';
import { syncDocShares, type DocShareInput } from './shares.ts';

const PLAIN_FIELDS = [
  'name', 'summary', 'tags', 'slug', 'content', 'status', 'accessScope', 'listedPublicly', 'category', 'subCategory',
  'template', 'commentsDisabled', 'savesDisabled', 'language',
] as const;

const STATUSES = ['DRAFT', 'PUBLISHED'];
const ACCESS_SCOPES = ['RESTRICTED', 'ANYONE'];

interface PageInput {
  id?: string | null;
  name?: string | null;
  slug?: string | null;
  content?: string | null;
  children?: PageInput[] | null;
}

type Artworkish = Parameters<typeof artworkInput>[1];

export interface DocInput {
  id?: string;
  name?: string | null;
  summary?: string | null;
  tags?: string[] | null;
  slug?: string | null;
  content?: string | null;
  projectId?: string | null;
  userId?: string | null;
  status?: string | null;
  accessScope?: string | null;
  listedPublicly?: boolean | null;
  category?: string | null;
  subCategory?: string | null;
  template?: boolean | null;
  commentsDisabled?: boolean | null;
  savesDisabled?: boolean | null;
  language?: string | null;
  avatar?: Artworkish;
  cover?: Artworkish;
  pages?: PageInput[] | null;
  shares?: DocShareInput[] | null;
  chats?: ChatInput[] | null;
}

function checkChoices(input: DocInput): void {
  if (input.status != null && !STATUSES.includes(input.status)) fail(`Unknown doc status ${input.status}`);
  if (input.accessScope != null && !ACCESS_SCOPES.includes(input.accessScope)) fail(`Unknown access scope ${input.accessScope}`);
}

/** A slug not yet used by another doc of the same owner: "-2", "-3", ... appended when it is. */
function uniqueSlug(ctx: RequestContext, ownerId: string | null, slug: string | null, docId: string): string | null {
  if (slug === null || slug === '' || ownerId === null) return slug;
  const taken = new Set(ctx.store.docs.where({ userId: ownerId }).filter((d) => d.id !== docId && d.deleted === null).map((d) => d.slug));
  let candidate = slug;
  for (let n = 2; taken.has(candidate); n++) candidate = `${slug}-${n}`;
  return candidate;
}

function slugify(text: string | null | undefined, fallback: string): string {
  const slug = (text ?? '').trim().toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '');
  return slug === '' ? fallback : slug;
}

// ---- pages ------------------------------------------------------------------------------------------------

/** The doc's pages in outline order: the tree walked depth first, siblings by position, name, id. */
export function docPages(ctx: RequestContext, docId: string): PageRecord[] {
  const pages = ctx.store.pages.where({ docId });
  const children = new Map<string | null, PageRecord[]>();
  for (const page of pages) {
    const parent = page.parentPageId !== null && pages.some((p) => p.id === page.parentPageId) ? page.parentPageId : null;
    children.set(parent, [...(children.get(parent) ?? []), page]);
  }
  const ordered: PageRecord[] = [];
  const walk = (parent: string | null): void => {
    const group = (children.get(parent) ?? []).sort(
      (a, b) => a.position - b.position || (a.name ?? '').localeCompare(b.name ?? '') || a.id.localeCompare(b.id),
    );
    for (const page of group) {
      ordered.push(page);
      walk(page.id);
    }
  };
  walk(null);
  return ordered;
}

export function pathSlugs(pages: PageRecord[], page: PageRecord): string[] {
  if (page.isRoot) return [];
  const parent = pages.find((p) => p.id === page.parentPageId);
  const own = page.slug === null || page.slug === '' ? [] : [page.slug];
  return parent === undefined ? own : [...pathSlugs(pages, parent), ...own];
}

function rootPageOf(ctx: RequestContext, doc: DocRecord): PageRecord {
  const root = ctx.store.pages.where({ docId: doc.id }).find((page) => page.isRoot);
  if (root !== undefined) return root;
  const time = now();
  return ctx.store.pages.insert({
    id: newId('page'), docId: doc.id, parentPageId: null, name: doc.name, slug: null, summary: null,
    content: doc.content, position: 0, isRoot: true, created: time, modified: time,
  });
}

/** Makes the doc's pages below its root page match the editor's tree; pages left out are deleted. */
function syncPages(ctx: RequestContext, doc: DocRecord, root: PageRecord, tree: PageInput[]): void {
  const existing = new Map(ctx.store.pages.where({ docId: doc.id }).filter((p) => !p.isRoot).map((p) => [p.id, p]));
  const kept = new Set<string>();
  const walk = (nodes: PageInput[], parentPageId: string): void => {
    nodes.forEach((node, position) => {
      const time = now();
      const current = node.id ? existing.get(node.id) : undefined;
      let page: PageRecord;
      if (current !== undefined) {
        const patch = { ...given(node, ['name', 'slug', 'content'] as const), parentPageId, position };
        const changed = Object.keys(patch).filter((k) => patch[k as keyof typeof patch] !== current[k as keyof PageRecord]);
        page = changed.length > 0 ? ctx.store.pages.update(current.id, { ...patch, modified: time }) : current;
        if (changed.length > 0) notePage(ctx, 'UPDATE', page, doc, changed);
      } else {
        page = ctx.store.pages.insert({
          id: newId('page'), docId: doc.id, parentPageId, name: node.name ?? null,
          slug: node.slug ?? slugify(node.name, 'page'), summary: null, content: node.content ?? null, position,
          isRoot: false, created: time, modified: time,
        });
        notePage(ctx, 'CREATE', page, doc, null);
      }
      kept.add(page.id);
      walk(node.children ?? [], page.id);
    });
  };
  walk(tree, root.id);
  for (const page of existing.values()) {
    if (kept.has(page.id)) continue;
    ctx.store.pages.remove(page.id);
    notePage(ctx, 'DELETE', page, doc, null);
  }
}

/** The root page holds the doc's own name and content (its first page). */
function syncRootPage(ctx: RequestContext, doc: DocRecord): PageRecord {
  const root = rootPageOf(ctx, doc);
  const changed = (['name', 'content'] as const).filter((key) => root[key] !== doc[key]);
  if (changed.length === 0) return root;
  const page = ctx.store.pages.update(root.id, { name: doc.name, content: doc.content, modified: now() });
  notePage(ctx, 'UPDATE', page, doc, [...changed]);
  return page;
}

// ---- lists ------------------------------------------------------------------------------------------------

export function byModified(docs: DocRecord[]): DocRecord[] {
  return [...docs].sort((a, b) => b.modified.localeCompare(a.modified) || b.id.localeCompare(a.id));
}

export function liveDocs(ctx: RequestContext, filter: Partial<DocRecord>): DocRecord[] {
  return ctx.store.docs.where(filter).filter((doc) => doc.deleted === null);
}

export function isListedPublicly(doc: DocRecord): boolean {
  return doc.deleted === null && doc.accessScope === 'ANYONE' && doc.status === 'PUBLISHED' && doc.listedPublicly;
}

export function matchesSearch(doc: DocRecord, search: string | null | undefined): boolean {
  const wanted = search?.trim().toLowerCase();
  if (!wanted) return true;
  return [doc.name, doc.summary, doc.content, ...doc.tags].some((text) => text?.toLowerCase().includes(wanted));
}

interface DocsFilter extends PageArgs {
  tag?: string | null;
  privateOnly?: boolean | null;
  search?: string | null;
  collection?: string | null;
  category?: (string | null)[] | null;
  subCategory?: (string | null)[] | null;
  template?: boolean | null;
  featured?: boolean | null;
  language?: (string | null)[] | null;
}

function inList(value: string | null, list: (string | null)[] | null | undefined): boolean {
  return list === null || list === undefined || list.length === 0 || list.includes(value);
}

/** Public discovery; `privateOnly` lists the caller's own docs that are not public instead. */
export function discoverDocs(ctx: RequestContext, filter: DocsFilter) {
  const base = filter.privateOnly
    ? ctx.actor.userId === null
      ? []
      : liveDocs(ctx, {}).filter((doc) => accountRole(ctx.store, ctx.actor, doc.userId) !== null && !isListedPublicly(doc))
    : ctx.store.docs.where({}).filter(isListedPublicly);
  const docs = base.filter(
    (doc) =>
      (filter.tag == null || doc.tags.some((tag) => tag.toLowerCase() === filter.tag!.toLowerCase())) &&
      matchesSearch(doc, filter.search) &&
      (filter.collection == null || doc.collections.includes(filter.collection)) &&
      inList(doc.category, filter.category) &&
      inList(doc.subCategory, filter.subCategory) &&
      (filter.template == null || doc.template === filter.template) &&
      (filter.featured == null || doc.featured === filter.featured) &&
      inList(doc.language ?? 'EN', filter.language),
  );
  const ordered = byModified(docs).sort((a, b) => Number(b.featured) - Number(a.featured));
  return connection(ordered, filter);
}

// ---- fields -----------------------------------------------------------------------------------------------

function interactionsOf(ctx: RequestContext, doc: DocRecord, componentId: string | null | undefined) {
  const all = ctx.store.interactions.where(componentId == null ? { docId: doc.id } : { docId: doc.id, componentId });
  return newestFirst(all);
}

export const docResolvers = {
  Doc: {
    viewerCanEdit: (doc: DocRecord, _: unknown, ctx: RequestContext) => canEditDoc(ctx.store, ctx.actor, doc),
    viewerCanManage: (doc: DocRecord, _: unknown, ctx: RequestContext) => canManageDoc(ctx.store, ctx.actor, doc),
    avatar: (doc: DocRecord, _: unknown, ctx: RequestContext) => artworkNode(ctx, doc.avatar),
    cover: (doc: DocRecord, _: unknown, ctx: RequestContext) => artworkNode(ctx, doc.cover),
    preview: (doc: DocRecord, _: unknown, ctx: RequestContext) => ctx.previews.answer(doc.id, (uploadId) => publicUploadUrl(ctx, uploadId)),
    user: (doc: DocRecord, _: unknown, ctx: RequestContext) => liveUser(ctx, doc.userId) ?? null,
    project: (doc: DocRecord, _: unknown, ctx: RequestContext) => {
      const project = doc.projectId === null ? undefined : ctx.store.projects.get(doc.projectId);
      return project ?? null;
    },
    viewerSaves: (doc: DocRecord, args: PageArgs, ctx: RequestContext) => {
      const { userId, deviceId } = ctx.actor;
      const mine = ctx.store.saves
        .where({ docId: doc.id })
        .filter((s) => s.deleted === null && (userId !== null ? s.userId === userId : s.userId === null && deviceId !== null && s.deviceId === deviceId));
      return connection(newestFirst(mine), args);
    },
    shares: (doc: DocRecord, args: PageArgs & { status?: string | null }, ctx: RequestContext) => {
      const editor = canEditDoc(ctx.store, ctx.actor, doc);
      const shares = ctx.store.shares
        .where({ docId: doc.id })
        .filter((s) => (args.status == null || s.status === args.status) && (editor || s.status === 'ACTIVE'));
      return connection(shares, args);
    },
    pages: (doc: DocRecord, args: PageArgs, ctx: RequestContext) => connection(docPages(ctx, doc.id), args),
    rootPage: (doc: DocRecord, _: unknown, ctx: RequestContext) => docPages(ctx, doc.id).find((p) => p.isRoot) ?? null,
    pageByPath: (doc: DocRecord, args: { path?: string[] | null }, ctx: RequestContext) => {
      const wanted = (args.path ?? []).join('/');
      const pages = docPages(ctx, doc.id);
      return pages.find((page) => pathSlugs(pages, page).join('/') === wanted) ?? null;
    },
    chats: (doc: DocRecord, args: PageArgs, ctx: RequestContext) => {
      if (!canEditDoc(ctx.store, ctx.actor, doc)) return connection([], args);
      const chats = ctx.store.chats.where({ docId: doc.id }).sort((a, b) => b.modified.localeCompare(a.modified) || b.id.localeCompare(a.id));
      return connection(chats, args);
    },
    comments: (doc: DocRecord, args: PageArgs, ctx: RequestContext) => connection(newestFirst(ctx.store.comments.where({ docId: doc.id })), args),
    saves: (doc: DocRecord, args: PageArgs, ctx: RequestContext) =>
      connection(newestFirst(ctx.store.saves.where({ docId: doc.id }).filter((s) => s.deleted === null)), args),
    viewerInteractions: (doc: DocRecord, args: PageArgs & { componentId?: string | null }, ctx: RequestContext) => {
      const mine = ctx.actor.userId === null && ctx.actor.deviceId === null ? [] : interactionsOf(ctx, doc, args.componentId).filter((i) => isAuthor(ctx.actor, i));
      return connection(mine, args);
    },
    interactions: (doc: DocRecord, args: PageArgs & { componentId?: string | null }, ctx: RequestContext) =>
      connection(interactionsOf(ctx, doc, args.componentId).filter((i) => canSeeInteraction(ctx.store, ctx.actor, doc, i)), args),
    relatedDocs: (doc: DocRecord, args: PageArgs, ctx: RequestContext) => {
      const related = ctx.store.docs.where({}).filter((d) => d.id !== doc.id && isListedPublicly(d) && (doc.category === null || d.category === doc.category));
      return connection(byModified(related), args);
    },
    exportUrl: (doc: DocRecord, args: { format: string; pagePath?: string[] | null }, ctx: RequestContext) => exportUrl(ctx, doc, args.format, args.pagePath ?? []),
  },
};

// ---- mutations --------------------------------------------------------------------------------------------

/** The account a new doc belongs to: the caller, an organization the caller edits for, or (signed out) none. */
function newDocOwner(ctx: RequestContext, requested: string | null | undefined): string | null {
  if (ctx.actor.userId === null) {
    if (ctx.actor.deviceId === null || (requested !== undefined && requested !== null)) fail(NOT_AUTHORIZED);
    return null;
  }
  if (requested === undefined || requested === null || requested === ctx.actor.userId) return ctx.actor.userId;
  if (liveUser(ctx, requested) === undefined) fail(NODE_NOT_FOUND);
  if (!atLeast(accountRole(ctx.store, ctx.actor, requested), 'EDITOR')) fail(NOT_ALLOWED);
  return requested;
}

function afterSave(ctx: RequestContext, doc: DocRecord, input: DocInput): DocRecord {
  const root = syncRootPage(ctx, doc);
  if (input.pages != null) syncPages(ctx, doc, root, input.pages);
  if (input.shares != null) syncDocShares(ctx, doc, input.shares);
  if (input.chats != null) saveDocChats(ctx, doc, input.chats);
  return ctx.store.docs.get(doc.id)!;
}

function createDoc(ctx: RequestContext, input: DocInput): DocRecord {
  checkChoices(input);
  const userId = newDocOwner(ctx, input.userId);
  if (input.projectId != null) editableProject(ctx, input.projectId);
  const time = now();
  const id = newId('doc');
  const plain = given(input, PLAIN_FIELDS);
  const doc = ctx.store.docs.insert({
    id, userId, projectId: input.projectId ?? null, deviceId: ctx.actor.deviceId, name: plain.name ?? null,
    summary: plain.summary ?? null, tags: plain.tags ?? [], slug: uniqueSlug(ctx, userId, plain.slug ?? null, id),
    category: plain.category ?? null, subCategory: plain.subCategory ?? null, status: plain.status ?? 'DRAFT',
    accessScope: plain.accessScope ?? 'RESTRICTED', listedPublicly: plain.listedPublicly ?? false, featured: false,
    template: plain.template ?? false, commentsDisabled: plain.commentsDisabled ?? false,
    savesDisabled: plain.savesDisabled ?? false, language: plain.language ?? null, content: plain.content ?? null,
    avatar: artworkInput(ctx, input.avatar) ?? null, cover: artworkInput(ctx, input.cover) ?? null, collections: [],
    created: time, modified: time, deleted: null,
  });
  noteDoc(ctx, 'CREATE', doc, null);
  return afterSave(ctx, doc, input);
}

/** Moves the doc to another owner: managers only; the new owner's own share goes, it is no longer needed. */
function transferOwnership(ctx: RequestContext, doc: DocRecord, userId: string | null): void {
  if (!canManageDoc(ctx.store, ctx.actor, doc)) fail(NOT_ALLOWED);
  if (userId === null || liveUser(ctx, userId) === undefined) fail(NODE_NOT_FOUND);
  for (const share of ctx.store.shares.where({ docId: doc.id, userId })) ctx.store.shares.remove(share.id);
}

function updateDoc(ctx: RequestContext, input: DocInput & { id: string }): DocRecord {
  checkChoices(input);
  const doc = editableDoc(ctx, input.id);
  const before = docAudience(ctx.store, doc);
  const patch: Partial<DocRecord> = { ...given(input, PLAIN_FIELDS) } as Partial<DocRecord>;
  if (patch.tags === null) patch.tags = [];
  for (const flag of ['listedPublicly', 'template', 'commentsDisabled', 'savesDisabled'] as const) {
    if (patch[flag] === null) patch[flag] = false;
  }
  if (patch.status === null) delete patch.status;
  if (patch.accessScope === null) delete patch.accessScope;
  if (input.userId !== undefined && input.userId !== doc.userId) {
    transferOwnership(ctx, doc, input.userId);
    patch.userId = input.userId;
  }
  if (input.projectId !== undefined && input.projectId !== doc.projectId) {
    if (!canManageDoc(ctx.store, ctx.actor, doc)) fail(NOT_ALLOWED);
    if (input.projectId !== null) editableProject(ctx, input.projectId);
    patch.projectId = input.projectId;
  }
  const avatar = artworkInput(ctx, input.avatar, doc.avatar);
  const cover = artworkInput(ctx, input.cover, doc.cover);
  if (avatar !== undefined) patch.avatar = avatar;
  if (cover !== undefined) patch.cover = cover;
  if (patch.slug !== undefined) patch.slug = uniqueSlug(ctx, patch.userId ?? doc.userId, patch.slug, doc.id);
  const changed = Object.keys(patch).filter((key) => JSON.stringify(patch[key as keyof DocRecord]) !== JSON.stringify(doc[key as keyof DocRecord]));
  const updated = changed.length > 0 ? ctx.store.docs.update(doc.id, { ...patch, modified: now() }) : doc;
  noteDoc(ctx, 'UPDATE', updated, changed, before);
  return afterSave(ctx, updated, input);
}

function deleteDoc(ctx: RequestContext, input: { id: string }): DocRecord {
  const doc = manageableDoc(ctx, input.id);
  const deleted = ctx.store.docs.update(doc.id, { deleted: doc.deleted ?? now() });
  noteDoc(ctx, 'DELETE', deleted, null);
  return deleted;
}

export const docMutations = {
  createDoc: (_: unknown, args: { input: DocInput[] }, ctx: RequestContext) => args.input.map((input) => createDoc(ctx, input)),
  updateDoc: (_: unknown, args: { input: (DocInput & { id: string })[] }, ctx: RequestContext) => args.input.map((input) => updateDoc(ctx, input)),
  deleteDoc: (_: unknown, args: { input: { id: string }[] }, ctx: RequestContext) => args.input.map((input) => deleteDoc(ctx, input)),
};

