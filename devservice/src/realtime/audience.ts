// Whom a change concerns: the people who hold a role on the doc (or project) it belongs to.
import { canManageDoc } from '../access/roles.ts';
import type { Store } from '../store/database.ts';
import type { DocRecord, InteractionRecord, ProjectRecord } from '../store/records.ts';

export function accountAudience(store: Store, accountId: string | null): string[] {
  if (accountId === null) return [];
  return [accountId, ...store.members.where({ orgId: accountId }).map((member) => member.userId)];
}

function shareUsers(store: Store, filter: { docId: string } | { projectId: string }): string[] {
  return store.shares
    .where(filter)
    .filter((share) => share.status === 'ACTIVE' && share.userId !== null)
    .map((share) => share.userId!);
}

export function projectAudience(store: Store, project: ProjectRecord): Set<string> {
  return new Set([...accountAudience(store, project.userId), ...shareUsers(store, { projectId: project.id })]);
}

export function docAudience(store: Store, doc: DocRecord): Set<string> {
  const audience = new Set([...accountAudience(store, doc.userId), ...shareUsers(store, { docId: doc.id })]);
  const project = doc.projectId === null ? undefined : store.projects.get(doc.projectId);
  if (project !== undefined) for (const user of projectAudience(store, project)) audience.add(user);
  return audience;
}

export function interactionAudience(store: Store, doc: DocRecord, interaction: InteractionRecord): Set<string> {
  const everyone = docAudience(store, doc);
  if (interaction.userId !== null) everyone.add(interaction.userId);
  if (!interaction.private) return everyone;
  const allowed = new Set<string>();
  for (const userId of everyone) {
    if (userId === interaction.userId || canManageDoc(store, { userId, deviceId: null }, doc)) allowed.add(userId);
  }
  return allowed;
}
