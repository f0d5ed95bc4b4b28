// The entry points: node, viewer, device, user, public discovery, share candidates and template collections.
import { atLeast, accountRole, canReadDoc, canSeeInteraction, projectRole } from '../../access/roles.ts';
import { COLLECTIONS } from '../../store/collections.ts';
import type { Store } from '../../store/database.ts';
import { connection, type PageArgs } from '../connection.ts';
import type { RequestContext } from '../context.ts';
import { ServiceError } from '../errors.ts';
import { findDoc, liveUser, readableDoc, readableProject } from '../lookups.ts';
import { editableChat } from './chats.ts';
import { discoverDocs, isListedPublicly } from './docs.ts';
import { findUser, type DeviceNode } from './users.ts';

type Finder = (ctx: RequestContext, id: string) => unknown;

/** Runs a lookup that fails with a service error for what the caller may not see; such a node is null. */
function orNull(find: () => unknown): unknown {
  try {
    return find() ?? null;
  } catch (error) {
    if (error instanceof ServiceError) return null;
    throw error;
  }
}

const own = (userId: string | null, ctx: RequestContext): boolean => userId !== null && userId === ctx.actor.userId;

const FINDERS: Finder[] = [
  (ctx, id) => {
    const doc = findDoc(ctx, id);
    return doc !== undefined && canReadDoc(ctx.store, ctx.actor, doc) ? doc : undefined;
  },
  (ctx, id) => {
    const page = ctx.store.pages.get(id);
    return page === undefined ? undefined : (readableDoc(ctx, page.docId), page);
  },
  (ctx, id) => {
    const share = ctx.store.shares.get(id);
    if (share === undefined) return undefined;
    if (share.docId !== null) readableDoc(ctx, share.docId);
    else readableProject(ctx, share.projectId!);
    return share;
  },
  (ctx, id) => {
    const interaction = ctx.store.interactions.get(id);
    if (interaction === undefined) return undefined;
    return canSeeInteraction(ctx.store, ctx.actor, readableDoc(ctx, interaction.docId), interaction) ? interaction : undefined;
  },
  (ctx, id) => {
    const comment = ctx.store.comments.get(id);
    return comment === undefined ? undefined : (readableDoc(ctx, comment.docId), comment);
  },
  (ctx, id) => {
    const save = ctx.store.saves.get(id);
    return save !== undefined && (own(save.userId, ctx) || (save.userId === null && save.deviceId === ctx.actor.deviceId)) ? save : undefined;
  },
  (ctx, id) => liveUser(ctx, id),
  (ctx, id) => {
    const project = ctx.store.projects.get(id);
    return project !== undefined && projectRole(ctx.store, ctx.actor, project) !== null ? project : undefined;
  },
  (ctx, id) => {
    const source = ctx.store.sources.get(id);
    return source === undefined ? undefined : (readableProject(ctx, source.projectId), source);
  },
  (ctx, id) => (ctx.store.chats.get(id) === undefined ? undefined : editableChat(ctx, id)),
  (ctx, id) => {
    const card = ctx.store.cards.get(id);
    return card !== undefined && own(card.userId, ctx) ? card : undefined;
  },
  (ctx, id) => {
    const charge = ctx.store.charges.get(id);
    return charge !== undefined && own(charge.userId, ctx) ? charge : undefined;
  },
  (ctx, id) => {
    const payout = ctx.store.payouts.get(id);
    return payout !== undefined && atLeast(accountRole(ctx.store, ctx.actor, payout.userId), 'ADMIN') ? payout : undefined;
  },
  (ctx, id) => {
    const membership = ctx.store.memberships.get(id);
    return membership !== undefined && (own(membership.subscriberId, ctx) || own(membership.vendorId, ctx)) ? membership : undefined;
  },
];

export function findNode(ctx: RequestContext, id: string): unknown {
  for (const finder of FINDERS) {
    const node = orNull(() => finder(ctx, id));
    if (node !== null) return node;
  }
  return null;
}

function templateCount(store: Store, slug: string, language: (string | null)[] | null | undefined): number {
  return store.docs
    .where({})
    .filter((doc) => isListedPublicly(doc) && doc.template && doc.collections.includes(slug))
    .filter((doc) => !language || language.length === 0 || language.includes(doc.language ?? 'EN')).length;
}

export const queryResolvers = {
  Query: {
    node: (_: unknown, args: { id: string }, ctx: RequestContext) => findNode(ctx, args.id),
    viewer: (_: unknown, __: unknown, ctx: RequestContext) => liveUser(ctx, ctx.actor.userId) ?? null,
    device: (_: unknown, __: unknown, ctx: RequestContext): DeviceNode | null =>
      ctx.actor.deviceId === null ? null : { __typename: 'Device', id: ctx.actor.deviceId },
    user: (_: unknown, args: { id?: string | null; username?: string | null }, ctx: RequestContext) => findUser(ctx, args.id, args.username),
    doc: () => ({}),
    shareCandidates: (_: unknown, args: PageArgs & { docId?: string | null; search?: string | null }, ctx: RequestContext) => {
      if (ctx.actor.userId === null) return connection([], args);
      const search = args.search?.trim().toLowerCase() ?? '';
      const digits = search.replace(/\D/g, '');
      const people = ctx.store.users
        .where({})
        .filter((user) => user.deleted === null && user.id !== ctx.actor.userId)
        .filter((user) => {
          if (search === '') return true;
          const exact = user.email === search || (digits.length >= 7 && user.phoneNumber === digits);
          if (exact) ctx.revealedContacts.add(user.id);
          return exact || [user.username, user.name].some((text) => text?.toLowerCase().includes(search));
        })
        .sort((a, b) => (a.username ?? '').localeCompare(b.username ?? ''));
      return connection(people, args);
    },
    templateCollections: (_: unknown, args: { language?: (string | null)[] | null }, ctx: RequestContext) =>
      COLLECTIONS.map((collection) => ({ ...collection, count: templateCount(ctx.store, collection.slug, args.language) })),
  },
  DocNamespace: {
    docs: (_: unknown, args: Parameters<typeof discoverDocs>[1], ctx: RequestContext) => discoverDocs(ctx, args),
  },
};
