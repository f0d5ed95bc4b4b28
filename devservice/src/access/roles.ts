// Who may do what, decided by the service from its own records: the client's flags are only shown.
import type { Store } from '../store/database.ts';
import type { DocRecord, InteractionRecord, ProjectRecord, ShareRecord } from '../store/records.ts';

/** The caller: a signed-in user, a device (X-Api-Key), both, or neither. */
export interface Actor {
  userId: string | null;
  deviceId: string | null;
}

export type Role = 'OWNER' | 'ADMIN' | 'EDITOR' | 'VIEWER';
export const ASSIGNABLE_ROLES: readonly Role[] = ['ADMIN', 'EDITOR', 'VIEWER'];
const RANK: Record<Role, number> = { VIEWER: 1, EDITOR: 2, ADMIN: 3, OWNER: 4 };

export function atLeast(role: Role | null, wanted: Role): boolean {
  return role !== null && RANK[role] >= RANK[wanted];
}

function highest(roles: (Role | null)[]): Role | null {
  return roles.reduce<Role | null>((best, role) => (role !== null && (best === null || RANK[role] > RANK[best]) ? role : best), null);
}

function isRole(value: string): value is Role {
  return value in RANK;
}

/** The caller's role on an account: OWNER of their own, their member role on an organization. */
export function accountRole(store: Store, actor: Actor, accountId: string | null): Role | null {
  if (actor.userId === null || accountId === null) return null;
  if (accountId === actor.userId) return 'OWNER';
  const member = store.members.where({ orgId: accountId, userId: actor.userId })[0];
  return member !== undefined && isRole(member.role) ? member.role : null;
}

function activeShareRole(shares: ShareRecord[], actor: Actor): Role | null {
  if (actor.userId === null) return null;
  return highest(shares.filter((s) => s.userId === actor.userId && s.status === 'ACTIVE').map((s) => (isRole(s.role) ? s.role : null)));
}

export function projectRole(store: Store, actor: Actor, project: ProjectRecord): Role | null {
  return highest([accountRole(store, actor, project.userId), activeShareRole(store.shares.where({ projectId: project.id }), actor)]);
}

export function docRole(store: Store, actor: Actor, doc: DocRecord): Role | null {
  const roles: (Role | null)[] = [];
  if (doc.userId === null) {
    roles.push(doc.deviceId !== null && doc.deviceId === actor.deviceId ? 'OWNER' : null);
  } else {
    roles.push(accountRole(store, actor, doc.userId));
  }
  roles.push(activeShareRole(store.shares.where({ docId: doc.id }), actor));
  const project = doc.projectId === null ? undefined : store.projects.get(doc.projectId);
  if (project !== undefined) {
    const role = projectRole(store, actor, project);
    // Project viewers see published docs only; drafts are for the project's editors and admins.
    roles.push(doc.status === 'PUBLISHED' || atLeast(role, 'EDITOR') ? role : null);
  }
  return highest(roles);
}

export function canReadDoc(store: Store, actor: Actor, doc: DocRecord): boolean {
  if (doc.deleted !== null) return canManageDoc(store, actor, doc);
  return doc.accessScope === 'ANYONE' || docRole(store, actor, doc) !== null;
}

export function canEditDoc(store: Store, actor: Actor, doc: DocRecord): boolean {
  return atLeast(docRole(store, actor, doc), 'EDITOR');
}

export function canManageDoc(store: Store, actor: Actor, doc: DocRecord): boolean {
  return atLeast(docRole(store, actor, doc), 'ADMIN');
}

export function isAuthor(actor: Actor, interaction: InteractionRecord): boolean {
  if (interaction.userId !== null) return interaction.userId === actor.userId;
  return interaction.deviceId !== null && interaction.deviceId === actor.deviceId;
}

/** Private interactions (answers, submissions, private calendar events) are for their author and the doc's managers. */
export function canSeeInteraction(store: Store, actor: Actor, doc: DocRecord, interaction: InteractionRecord): boolean {
  return !interaction.private || isAuthor(actor, interaction) || canManageDoc(store, actor, doc);
}

/** A share may be removed by the doc's or project's managers, by whoever made it, and by the person it names. */
export function canDeleteShare(store: Store, actor: Actor, share: ShareRecord): boolean {
  if (actor.userId === null) return false;
  if (share.createdBy === actor.userId || share.userId === actor.userId) return true;
  return canManageShareTarget(store, actor, share);
}

export function canManageShareTarget(store: Store, actor: Actor, share: Pick<ShareRecord, 'docId' | 'projectId'>): boolean {
  if (share.docId !== null) {
    const doc = store.docs.get(share.docId);
    return doc !== undefined && canManageDoc(store, actor, doc);
  }
  const project = share.projectId === null ? undefined : store.projects.get(share.projectId);
  return project !== undefined && atLeast(projectRole(store, actor, project), 'ADMIN');
}
