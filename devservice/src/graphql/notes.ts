// Records what a mutation changed, with whom each change concerns, for the realtime notifications.
import type { Store } from '../store/database.ts';
import type { DocRecord, InteractionRecord, PageRecord, ShareRecord } from '../store/records.ts';
import { docAudience, interactionAudience, projectAudience } from '../realtime/audience.ts';
import type { MutationType } from './changes.ts';
import type { RequestContext } from './context.ts';

function union(...sets: Iterable<string>[]): Set<string> {
  return new Set(sets.flatMap((set) => [...set]));
}

export function noteDoc(ctx: RequestContext, type: MutationType, doc: DocRecord, fields: string[] | null, before: Iterable<string> = []): void {
  ctx.changes.add({ mutationType: type, itemType: 'DOC', itemId: doc.id, changedFields: fields, audience: union(before, docAudience(ctx.store, doc)) });
}

export function notePage(ctx: RequestContext, type: MutationType, page: PageRecord, doc: DocRecord, fields: string[] | null): void {
  ctx.changes.add({ mutationType: type, itemType: 'PAGE', itemId: page.id, changedFields: fields, audience: docAudience(ctx.store, doc) });
}

export function shareAudience(store: Store, share: ShareRecord): Set<string> {
  const doc = share.docId === null ? undefined : store.docs.get(share.docId);
  const project = share.projectId === null ? undefined : store.projects.get(share.projectId);
  const target = doc !== undefined ? docAudience(store, doc) : project !== undefined ? projectAudience(store, project) : new Set<string>();
  return share.userId === null ? target : union(target, [share.userId]);
}

export function noteShare(ctx: RequestContext, type: MutationType, share: ShareRecord, fields: string[] | null, before: Iterable<string> = []): void {
  ctx.changes.add({ mutationType: type, itemType: 'SHARE', itemId: share.id, changedFields: fields, audience: union(before, shareAudience(ctx.store, share)) });
}

export function noteInteraction(ctx: RequestContext, type: MutationType, interaction: InteractionRecord, doc: DocRecord, fields: string[] | null): void {
  ctx.changes.add({
    mutationType: type,
    itemType: 'INTERACTION',
    itemId: interaction.id,
    changedFields: fields,
    audience: interactionAudience(ctx.store, doc, interaction),
  });
}
