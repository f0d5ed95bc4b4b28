// The editor's form values, what is signed to tell two of them apart, and what a save sends.
import { toArtworkFormValue, toArtworkInput, type ArtworkFormValue, type ArtworkRecord } from "@/documents/artwork/artwork";
import { buildDocPageSnapshot, buildUniqueDocPageSlug, hasUnnamedNewDocPages, removeDocPage, sanitizeDocPageSnapshot, withDocPageClientIds, type DocPageRecord, type DocPageSnapshot } from "@/documents/pages/pageTree";

export interface ShareUser {
  id: string;
  name?: string | null;
  username?: string | null;
  avatar?: ArtworkRecord | null;
}

export interface DocShare {
  id?: string;
  userId?: string | null;
  user?: ShareUser | null;
  email?: string | null;
  phone?: string | null;
  displayName?: string | null;
  role?: string | null;
  status?: string | null;
  viewerCanDelete?: boolean | null;
}

export interface DocFormValues {
  name?: string;
  projectId?: string | null;
  content?: string;
  pages: DocPageSnapshot[];
  summary?: string | null;
  tags: string[];
  slug?: string | null;
  status?: string | null;
  accessScope?: string | null;
  listedPublicly?: boolean | null;
  userId?: string | null;
  shares: DocShare[];
  category?: string | null;
  subCategory?: string | null;
  template?: boolean | null;
  commentsDisabled?: boolean | null;
  savesDisabled?: boolean | null;
  avatar?: ArtworkFormValue | null;
  cover?: ArtworkFormValue | null;
  language?: string | null;
}

/** The document as the editor loads it. */
export interface EditorDoc {
  id?: string | null;
  name?: string | null;
  projectId?: string | null;
  content?: string | null;
  summary?: string | null;
  tags?: readonly string[] | null;
  slug?: string | null;
  status?: string | null;
  accessScope?: string | null;
  listedPublicly?: boolean | null;
  userId?: string | null;
  category?: string | null;
  subCategory?: string | null;
  template?: boolean | null;
  commentsDisabled?: boolean | null;
  savesDisabled?: boolean | null;
  language?: string | null;
  viewerCanEdit?: boolean | null;
  viewerCanManage?: boolean | null;
  created?: string | null;
  modified?: string | null;
  avatar?: ArtworkRecord | null;
  cover?: ArtworkRecord | null;
  user?: ShareUser | null;
  project?: { id: string; userId?: string | null; user?: ShareUser | null; activeShares?: { nodes?: readonly DocShare[] | null } | null } | null;
  activeShares?: { nodes?: readonly DocShare[] | null } | null;
  pendingShares?: { nodes?: readonly DocShare[] | null } | null;
  /** The pages as the editor's tree (loaded documents), or as the service's records. */
  pages?: DocPageSnapshot[] | { nodes?: readonly DocPageRecord[] | null } | null;
  chats?: { nodes?: readonly { id: string }[] | null } | null;
}

function docPageTree(doc: EditorDoc | null | undefined, { includeIds = true } = {}): DocPageSnapshot[] {
  const pages = doc?.pages;
  if (!pages) return [];
  return Array.isArray(pages) ? pages : buildDocPageSnapshot(pages.nodes, { includeIds });
}

/** The form's starting values of a document. */
export function buildInitialValues(doc: EditorDoc | null | undefined): DocFormValues {
  return {
    name: doc?.name ?? "",
    projectId: doc?.projectId ?? null,
    content: doc?.content ?? "",
    pages: withDocPageClientIds(docPageTree(doc)),
    summary: doc?.summary ?? "",
    tags: [...(doc?.tags ?? [])],
    slug: doc?.slug ?? "",
    status: doc?.status ?? "DRAFT",
    accessScope: doc?.accessScope ?? "RESTRICTED",
    listedPublicly: doc?.listedPublicly ?? false,
    userId: doc?.id ? (doc.userId ?? null) : undefined,
    shares: [...(doc?.activeShares?.nodes ?? []), ...(doc?.pendingShares?.nodes ?? [])],
    category: doc?.category ?? null,
    subCategory: doc?.subCategory ?? null,
    template: doc?.template ?? false,
    commentsDisabled: doc?.commentsDisabled ?? false,
    savesDisabled: doc?.savesDisabled ?? false,
    avatar: toArtworkFormValue(doc?.avatar),
    cover: toArtworkFormValue(doc?.cover),
  };
}

export interface SanitizedShare {
  id?: string;
  userId?: string;
  email?: string;
  phone?: string;
  role: string;
}

/** A share as sent and signed: client ids are not the service's. */
export function sanitizeShare(share: DocShare): SanitizedShare {
  return {
    ...(share.id && !share.id.startsWith("client:") ? { id: share.id } : {}),
    ...(share.userId ? { userId: share.userId } : {}),
    ...(share.email ? { email: share.email } : {}),
    ...(share.phone ? { phone: share.phone } : {}),
    role: share.role || "VIEWER",
  };
}

/** Two value records with one signature hold the same content. */
export function docValuesSignature(values: Partial<DocFormValues>): string {
  return JSON.stringify({
    accessScope: values.accessScope ?? "",
    avatar: toArtworkInput(values.avatar),
    category: values.category ?? null,
    commentsDisabled: values.commentsDisabled ?? null,
    cover: toArtworkInput(values.cover),
    content: values.content ?? "",
    name: values.name ?? "",
    pages: sanitizeDocPageSnapshot(values.pages),
    listedPublicly: values.listedPublicly ?? false,
    savesDisabled: values.savesDisabled ?? null,
    shares: (values.shares ?? []).map(sanitizeShare),
    slug: values.slug ?? "",
    status: values.status ?? "",
    subCategory: values.subCategory ?? null,
    summary: values.summary ?? "",
    tags: values.tags ?? [],
    template: values.template ?? null,
    userId: values.userId ?? null,
  });
}

export interface DocPermissions {
  canEdit: boolean;
  canManage: boolean;
}

/** A document not yet on the service belongs to whoever is writing it. */
export function docPermissions(doc: Pick<EditorDoc, "id" | "viewerCanEdit" | "viewerCanManage"> | null | undefined): DocPermissions {
  const exists = !!doc?.id;
  return { canEdit: !exists || !!doc?.viewerCanEdit, canManage: !exists || !!doc?.viewerCanManage };
}

export interface ChatHandOver {
  chatId?: string | null;
  chatMessages?: unknown[] | null;
}

export type DocSaveInput = Omit<DocFormValues, "shares" | "avatar" | "cover" | "userId"> & {
  userId?: string | null;
  avatar: ReturnType<typeof toArtworkInput>;
  cover: ReturnType<typeof toArtworkInput>;
  shares?: SanitizedShare[];
  language?: string;
  chatId?: string | null;
  chatMessages?: unknown[] | null;
};

/** What `onSubmit` receives: the owner only from managers, the shares only from editors, artwork without addresses. */
export function buildDocInput(values: DocFormValues, permissions: DocPermissions, chat: ChatHandOver = {}): DocSaveInput {
  const { shares, userId, avatar, cover, language, ...rest } = values;
  return {
    ...rest,
    ...(permissions.canManage && userId !== undefined ? { userId } : {}),
    avatar: toArtworkInput(avatar),
    cover: toArtworkInput(cover),
    pages: sanitizeDocPageSnapshot(values.pages),
    ...(language ? { language: language.toUpperCase() } : {}),
    chatId: chat.chatId ?? null,
    chatMessages: chat.chatMessages ?? null,
    ...(permissions.canEdit ? { shares: shares.map(sanitizeShare) } : {}),
  };
}

/** The chats of a save: none without messages. */
export function buildChatsInput({ chatId, chatMessages }: ChatHandOver): { id?: string; messages: unknown[] }[] | null {
  if (!chatMessages || chatMessages.length === 0) return null;
  return [{ ...(chatId ? { id: chatId } : {}), messages: chatMessages }];
}

export interface SavedDocResult {
  chatId?: string;
  savedPages: DocPageSnapshot[];
}

export function getSavedDocResult(doc: EditorDoc): SavedDocResult {
  const chatId = doc.chats?.nodes?.[0]?.id;
  return { ...(chatId ? { chatId } : {}), savedPages: docPageTree(doc) };
}

export function hasDocContent(values: Pick<DocFormValues, "content" | "pages">): boolean {
  const pageHasContent = (pages: readonly DocPageSnapshot[]): boolean => pages.some((page) => !!page.content?.trim() || pageHasContent(page.children));
  return !!values.content?.trim() || pageHasContent(values.pages);
}

export interface AutosaveState {
  values: DocFormValues;
  submitting: boolean;
  docExists: boolean;
  dirty: boolean;
  contentChangedLocally: boolean;
  chatsHandedOver: boolean;
  attemptedSignature: string | null;
  savedSignature: string | null;
}

/** Whether the pause after a change should save: something new, worth keeping, and no unnamed page in the way. */
export function mayAutosave(state: AutosaveState): boolean {
  if (state.submitting || hasUnnamedNewDocPages(state.values.pages)) return false;
  const worthSaving = hasDocContent(state.values) || state.chatsHandedOver || state.docExists || state.dirty || state.contentChangedLocally;
  if (!worthSaving) return false;
  // Chats handed over to an unchanged document still need a save: they are kept only through one.
  if (state.docExists && !state.dirty && !state.contentChangedLocally && !state.chatsHandedOver) return false;
  const signature = docValuesSignature(state.values);
  return signature !== state.attemptedSignature && signature !== state.savedSignature;
}

/** The base of the slug of a page that has no name yet. */
export const UNTITLED_PAGE_SLUG_BASE = "untitled page";

/**
 * The slug a page gets when it is renamed: a page the service has not seen yet follows its title (a slug unique
 * among the other pages, the untitled one while the title is blank); a saved page keeps the slug readers know.
 */
export function renamedPageSlug(pages: DocPageSnapshot[], page: DocPageSnapshot, name: string): string {
  if (page.id && page.slug) return page.slug;
  const others = page.clientId ? removeDocPage(pages, page.clientId) : pages;
  return buildUniqueDocPageSlug(others, name.trim() ? name : UNTITLED_PAGE_SLUG_BASE);
}
