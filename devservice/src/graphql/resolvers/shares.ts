// Shares of docs and projects: members by user, invitations by e-mail or phone (pending until accepted).
import { ASSIGNABLE_ROLES, atLeast, canDeleteShare, canEditDoc, canManageDoc, canManageShareTarget, projectRole, type Role } from '../../access/roles.ts';
import { newId, now } from '../../store/ids.ts';
import type { Store } from '../../store/database.ts';
import type { DocRecord, ShareRecord } from '../../store/records.ts';
import type { RequestContext } from '../context.ts';
import { fail, NODE_NOT_FOUND, NOT_ALLOWED } from '../errors.ts';
import { liveUser, readableDoc, readableProject, signedIn } from '../lookups.ts';
import { noteShare, shareAudience } from '../notes.ts';

export interface DocShareInput {
  id?: string | null;
  userId?: string | null;
  email?: string | null;
  phone?: string | null;
  role?: string | null;
}

interface CreateShareInput extends DocShareInput {
  docId?: string | null;
  projectId?: string | null;
}

function assignableRole(role: string | null | undefined): Role {
  const wanted = role ?? 'VIEWER';
  if (!(ASSIGNABLE_ROLES as readonly string[]).includes(wanted)) fail(NOT_ALLOWED);
  return wanted as Role;
}

/** Who may give a role on a target: its editors give VIEWER and EDITOR, its managers also ADMIN. */
function checkGrant(ctx: RequestContext, target: { docId: string | null; projectId: string | null }, role: Role): void {
  if (target.docId !== null) {
    const doc = readableDoc(ctx, target.docId);
    const allowed = role === 'ADMIN' ? canManageDoc(ctx.store, ctx.actor, doc) : canEditDoc(ctx.store, ctx.actor, doc);
    if (!allowed) fail(NOT_ALLOWED);
    return;
  }
  const project = readableProject(ctx, target.projectId!);
  if (!atLeast(projectRole(ctx.store, ctx.actor, project), 'ADMIN')) fail(NOT_ALLOWED);
}

function ownerOf(ctx: RequestContext, target: { docId: string | null; projectId: string | null }): string | null {
  if (target.docId !== null) return ctx.store.docs.get(target.docId)?.userId ?? null;
  return ctx.store.projects.get(target.projectId!)?.userId ?? null;
}

function addShare(ctx: RequestContext, target: { docId: string | null; projectId: string | null }, input: DocShareInput): ShareRecord {
  const createdBy = signedIn(ctx);
  const role = assignableRole(input.role);
  checkGrant(ctx, target, role);
  const email = input.email?.trim().toLowerCase() || null;
  const phone = input.phone?.replace(/\D/g, '') || null;
  if (input.userId == null && email === null && phone === null) fail('A share needs a user, an e-mail address or a phone number');
  if (input.userId != null) {
    if (liveUser(ctx, input.userId) === undefined) fail(NODE_NOT_FOUND);
    if (input.userId === ownerOf(ctx, target)) fail(NOT_ALLOWED);
  }
  const existing = ctx.store.shares
    .where(target.docId !== null ? { docId: target.docId } : { projectId: target.projectId! })
    .find((s) => (input.userId != null ? s.userId === input.userId : (email !== null && s.email === email) || (phone !== null && s.phone === phone)));
  if (existing !== undefined) return existing.role === role ? existing : updateRole(ctx, existing, role);
  const share = ctx.store.shares.insert({
    id: newId('share'), docId: target.docId, projectId: target.projectId, userId: input.userId ?? null,
    email: input.userId == null ? email : null, phone: input.userId == null ? phone : null, role,
    status: input.userId != null ? 'ACTIVE' : 'PENDING', createdBy, created: now(),
  });
  noteShare(ctx, 'CREATE', share, null);
  return share;
}

function updateRole(ctx: RequestContext, share: ShareRecord, role: Role): ShareRecord {
  checkGrant(ctx, share, role);
  // Lowering an admin takes a manager too.
  if (share.role === 'ADMIN' && !canManageShareTarget(ctx.store, ctx.actor, share)) fail(NOT_ALLOWED);
  const updated = ctx.store.shares.update(share.id, { role });
  noteShare(ctx, 'UPDATE', updated, ['role']);
  return updated;
}

function removeShare(ctx: RequestContext, share: ShareRecord): ShareRecord {
  if (!canDeleteShare(ctx.store, ctx.actor, share)) fail(NOT_ALLOWED);
  const audience = shareAudience(ctx.store, share);
  ctx.store.shares.remove(share.id);
  noteShare(ctx, 'DELETE', share, null, audience);
  return share;
}

/** A share the caller may see: one of a doc or project they can read. */
function visibleShare(ctx: RequestContext, id: string): ShareRecord {
  const share = ctx.store.shares.get(id);
  if (share === undefined) fail(NODE_NOT_FOUND);
  if (share.docId !== null) readableDoc(ctx, share.docId);
  else readableProject(ctx, share.projectId!);
  return share;
}

/** The doc editor's list of shares: listed ones are added or changed, others removed where the caller may. */
export function syncDocShares(ctx: RequestContext, doc: DocRecord, list: DocShareInput[]): void {
  const current = ctx.store.shares.where({ docId: doc.id });
  const kept = new Set<string>();
  for (const input of list) {
    if (input.id != null) {
      const share = current.find((s) => s.id === input.id) ?? fail(NODE_NOT_FOUND);
      const role = assignableRole(input.role);
      kept.add((share.role === role ? share : updateRole(ctx, share, role)).id);
    } else if (input.userId !== doc.userId || input.userId == null) {
      kept.add(addShare(ctx, { docId: doc.id, projectId: null }, input).id);
    }
  }
  for (const share of current) {
    if (!kept.has(share.id) && canDeleteShare(ctx.store, ctx.actor, share)) removeShare(ctx, share);
  }
}

/**
 * The invitee follows the link the invitation sent to their address: the pending share becomes the active share of
 * whoever holds the link. Someone already on the target keeps their own share. Answers the person's share, or the
 * reason it was refused.
 */
export function acceptInvitation(store: Store, shareId: string, userId: string): ShareRecord | string {
  const share = store.shares.get(shareId);
  if (share === undefined || share.status !== 'PENDING') return 'no such pending invitation';
  const user = store.users.get(userId);
  if (user === undefined || user.deleted !== null) return 'no such user';
  const owner = share.docId !== null ? store.docs.get(share.docId)?.userId : store.projects.get(share.projectId!)?.userId;
  if (owner === userId) return 'the invitee owns it already';
  const existing = store.shares.where(share.docId !== null ? { docId: share.docId } : { projectId: share.projectId! }).find((s) => s.userId === userId);
  if (existing !== undefined) {
    store.shares.remove(share.id);
    return existing;
  }
  return store.shares.update(share.id, { userId, email: null, phone: null, status: 'ACTIVE' });
}

export const shareResolvers = {
  Share: {
    viewerCanDelete: (share: ShareRecord, _: unknown, ctx: RequestContext) => canDeleteShare(ctx.store, ctx.actor, share),
    user: (share: ShareRecord, _: unknown, ctx: RequestContext) => liveUser(ctx, share.userId) ?? null,
    doc: (share: ShareRecord, _: unknown, ctx: RequestContext) => {
      const doc = share.docId === null ? undefined : ctx.store.docs.get(share.docId);
      return doc !== undefined && doc.deleted === null ? doc : null;
    },
    project: (share: ShareRecord, _: unknown, ctx: RequestContext) => (share.projectId === null ? null : (ctx.store.projects.get(share.projectId) ?? null)),
  },
};

export const shareMutations = {
  createShare: (_: unknown, args: { input: CreateShareInput[] }, ctx: RequestContext) =>
    args.input.map((input) => {
      const docId = input.docId ?? null;
      const projectId = docId === null ? (input.projectId ?? null) : null;
      if (docId === null && projectId === null) fail('A share needs a docId or a projectId');
      return addShare(ctx, { docId, projectId }, input);
    }),
  updateShare: (_: unknown, args: { input: { id: string; role?: string | null }[] }, ctx: RequestContext) =>
    args.input.map((input) => {
      signedIn(ctx);
      const share = visibleShare(ctx, input.id);
      const role = assignableRole(input.role);
      return share.role === role ? share : updateRole(ctx, share, role);
    }),
  deleteShare: (_: unknown, args: { input: { id: string }[] }, ctx: RequestContext) =>
    args.input.map((input) => {
      signedIn(ctx);
      return removeShare(ctx, visibleShare(ctx, input.id));
    }),
};
