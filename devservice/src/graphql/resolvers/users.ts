// Accounts (people and organizations), the calling device, and what each shows to whom.
import { accountRole, atLeast, canReadDoc } from '../../access/roles.ts';
import { newId, now } from '../../store/ids.ts';
import type { UserRecord } from '../../store/records.ts';
import { connection, newestFirst, type PageArgs } from '../connection.ts';
import type { RequestContext } from '../context.ts';
import { fail, NODE_NOT_FOUND, NOT_ALLOWED } from '../errors.ts';
import { artworkInput, artworkNode, given, liveUser, signedIn, userByUsername } from '../lookups.ts';
import { byModified, liveDocs, matchesSearch } from './docs.ts';
import { projectsOf } from './projects.ts';

export const USERNAME_TAKEN = 'Username is already being used.';

export interface DeviceNode {
  __typename: 'Device';
  id: string;
}

/** The caller's own account, or an organization they administer. */
function administers(ctx: RequestContext, user: UserRecord): boolean {
  return atLeast(accountRole(ctx.store, ctx.actor, user.id), 'ADMIN');
}

function isSelf(ctx: RequestContext, user: UserRecord): boolean {
  return ctx.actor.userId === user.id;
}

function matchesPerson(user: UserRecord, search: string | null | undefined): boolean {
  const wanted = search?.trim().toLowerCase();
  if (!wanted) return true;
  return [user.username, user.name].some((text) => text?.toLowerCase().includes(wanted));
}

function followLinks(ctx: RequestContext, filter: { followId: string } | { userId: string }) {
  return newestFirst(ctx.store.followers.where(filter).filter((f) => f.deleted === null));
}

/** A user by id or username; none given means the caller. */
export function findUser(ctx: RequestContext, id: string | null | undefined, username: string | null | undefined): UserRecord | null {
  if (id != null) return liveUser(ctx, id) ?? userByUsername(ctx, id) ?? null;
  if (username != null) return userByUsername(ctx, username) ?? null;
  return liveUser(ctx, ctx.actor.userId) ?? null;
}

function checkUsername(ctx: RequestContext, username: string | null | undefined, userId: string | null): void {
  if (username == null) return;
  if (!/^\S+$/.test(username)) fail('A username has no white space');
  const holder = userByUsername(ctx, username);
  if (holder !== undefined && holder.id !== userId) fail(USERNAME_TAKEN);
}

function activePlanMembership(ctx: RequestContext, user: UserRecord) {
  return ctx.store.memberships
    .where({ subscriberId: user.id, vendorId: user.servicePlan ?? '' })
    .find((m) => m.status === 'ACTIVE' && m.deleted === null);
}

const PROFILE_FIELDS = ['name', 'username', 'description', 'currency', 'subscriptionPrice', 'subscriptionInterval'] as const;

interface UserInput {
  id?: string | null;
  name?: string | null;
  username?: string | null;
  description?: string | null;
  currency?: string | null;
  subscriptionPrice?: string | null;
  subscriptionInterval?: string | null;
  isOrganization?: boolean | null;
  avatar?: Parameters<typeof artworkInput>[1];
}

export const userResolvers = {
  User: {
    email: (user: UserRecord, _: unknown, ctx: RequestContext) => (administers(ctx, user) || ctx.revealedContacts.has(user.id) ? user.email : null),
    phoneNumber: (user: UserRecord, _: unknown, ctx: RequestContext) =>
      administers(ctx, user) || ctx.revealedContacts.has(user.id) ? user.phoneNumber : null,
    googleSub: (user: UserRecord, _: unknown, ctx: RequestContext) => (isSelf(ctx, user) ? user.googleSub : null),
    appleSub: (user: UserRecord, _: unknown, ctx: RequestContext) => (isSelf(ctx, user) ? user.appleSub : null),
    servicePlan: (user: UserRecord, _: unknown, ctx: RequestContext) => (administers(ctx, user) ? user.servicePlan : null),
    servicePlanId: (user: UserRecord, _: unknown, ctx: RequestContext) => (administers(ctx, user) ? (activePlanMembership(ctx, user)?.id ?? null) : null),
    currency: (user: UserRecord, _: unknown, ctx: RequestContext) => (administers(ctx, user) ? user.currency : null),
    avatar: (user: UserRecord, _: unknown, ctx: RequestContext) => artworkNode(ctx, user.avatar),
    cover: (user: UserRecord, _: unknown, ctx: RequestContext) => artworkNode(ctx, user.cover),
    isFollowing: (user: UserRecord, _: unknown, ctx: RequestContext) =>
      ctx.actor.userId !== null && ctx.store.followers.where({ followId: user.id, userId: ctx.actor.userId }).some((f) => f.deleted === null),
    isSubscribed: (user: UserRecord, _: unknown, ctx: RequestContext) =>
      ctx.actor.userId !== null &&
      ctx.store.memberships.where({ vendorId: user.id, subscriberId: ctx.actor.userId }).some((m) => m.status === 'ACTIVE' && m.deleted === null),
    followers: (user: UserRecord, args: PageArgs & { search?: string | null }, ctx: RequestContext) => {
      const people = followLinks(ctx, { followId: user.id }).map((f) => liveUser(ctx, f.userId)).filter((u) => u !== undefined);
      return connection(people.filter((u) => matchesPerson(u, args.search)), args);
    },
    following: (user: UserRecord, args: PageArgs & { search?: string | null }, ctx: RequestContext) => {
      const people = followLinks(ctx, { userId: user.id }).map((f) => liveUser(ctx, f.followId)).filter((u) => u !== undefined);
      return connection(people.filter((u) => matchesPerson(u, args.search)), args);
    },
    docs: (user: UserRecord, args: PageArgs & { search?: string | null }, ctx: RequestContext) => {
      const docs = liveDocs(ctx, { userId: user.id }).filter((doc) => canReadDoc(ctx.store, ctx.actor, doc) && matchesSearch(doc, args.search));
      return connection(byModified(docs), args);
    },
    searchDocs: (user: UserRecord, args: PageArgs & { query?: string | null }, ctx: RequestContext) => {
      const own = liveDocs(ctx, { userId: user.id });
      const shared = isSelf(ctx, user)
        ? ctx.store.shares
            .where({ userId: user.id, status: 'ACTIVE' })
            .flatMap((share) => (share.docId === null ? [] : liveDocs(ctx, { id: share.docId })))
        : [];
      const unique = [...new Map([...own, ...shared].map((doc) => [doc.id, doc])).values()];
      return connection(byModified(unique.filter((doc) => canReadDoc(ctx.store, ctx.actor, doc) && matchesSearch(doc, args.query))), args);
    },
    projects: (user: UserRecord, args: PageArgs, ctx: RequestContext) => connection(projectsOf(ctx, user), args),
    organizations: (user: UserRecord, args: PageArgs, ctx: RequestContext) => {
      if (!isSelf(ctx, user)) return connection([], args);
      const orgs = ctx.store.members.where({ userId: user.id }).map((m) => liveUser(ctx, m.orgId)).filter((u) => u !== undefined);
      return connection(orgs, args);
    },
    usage: (user: UserRecord, _: unknown, ctx: RequestContext) => (administers(ctx, user) ? ctx.usage.summary(user.id, user.servicePlan) : null),
    payouts: (user: UserRecord, args: PageArgs, ctx: RequestContext) =>
      connection(administers(ctx, user) ? newestFirst(ctx.store.payouts.where({ userId: user.id })) : [], args),
    cards: (user: UserRecord, args: PageArgs, ctx: RequestContext) => connection(isSelf(ctx, user) ? newestFirst(ctx.store.cards.where({ userId: user.id })) : [], args),
    saves: (user: UserRecord, args: PageArgs, ctx: RequestContext) => {
      if (!isSelf(ctx, user)) return connection([], args);
      const saves = ctx.store.saves.where({ userId: user.id }).filter((s) => s.deleted === null && liveDocs(ctx, { id: s.docId }).length > 0);
      return connection(newestFirst(saves), args);
    },
    shares: (user: UserRecord, args: PageArgs & { target?: string | null; status?: string | null }, ctx: RequestContext) => {
      if (!isSelf(ctx, user)) return connection([], args);
      const shares = ctx.store.shares
        .where({ userId: user.id })
        .filter(
          (s) =>
            (args.status == null || s.status === args.status) &&
            (args.target !== 'DOC' || (s.docId !== null && liveDocs(ctx, { id: s.docId }).length > 0)) &&
            (args.target !== 'PROJECT' || s.projectId !== null),
        );
      return connection(newestFirst(shares), args);
    },
    subscriptions: (user: UserRecord, args: PageArgs, ctx: RequestContext) =>
      connection(isSelf(ctx, user) ? newestFirst(ctx.store.memberships.where({ subscriberId: user.id }).filter((m) => m.deleted === null)) : [], args),
  },
  Device: {
    docs: (device: DeviceNode, args: PageArgs & { search?: string | null }, ctx: RequestContext) =>
      connection(byModified(liveDocs(ctx, { deviceId: device.id, userId: null }).filter((doc) => matchesSearch(doc, args.search))), args),
    saves: (device: DeviceNode, args: PageArgs, ctx: RequestContext) =>
      connection(newestFirst(ctx.store.saves.where({ deviceId: device.id, userId: null }).filter((s) => s.deleted === null)), args),
    usage: (device: DeviceNode, _: unknown, ctx: RequestContext) => ctx.usage.summary(device.id, null),
  },
};

function createUser(ctx: RequestContext, input: UserInput): UserRecord {
  const viewer = signedIn(ctx);
  checkUsername(ctx, input.username, null);
  if (!input.name?.trim()) fail('Name is required');
  if (!input.username?.trim()) fail('Username is required');
  const time = now();
  const profile = given(input, PROFILE_FIELDS);
  const user = ctx.store.users.insert({
    id: newId('user'), name: input.name.trim(), username: input.username.trim(), email: null, phoneNumber: null,
    description: profile.description ?? null, lastOnline: null, isOrganization: true, subscriptionEnabled: false,
    subscriptionPrice: profile.subscriptionPrice ?? null, subscriptionInterval: profile.subscriptionInterval ?? null,
    servicePlan: null, currency: null, zoneinfo: null, googleSub: null, appleSub: null,
    avatar: artworkInput(ctx, input.avatar) ?? null, cover: null, created: time, deleted: null,
  });
  ctx.store.members.insert({ id: newId('member'), orgId: user.id, userId: viewer, role: 'OWNER' });
  return user;
}

function updateUser(ctx: RequestContext, input: UserInput): UserRecord {
  const viewer = signedIn(ctx);
  const user = liveUser(ctx, input.id ?? viewer) ?? fail(NODE_NOT_FOUND);
  if (!administers(ctx, user)) fail(NOT_ALLOWED);
  checkUsername(ctx, input.username, user.id);
  const patch: Partial<UserRecord> = { ...given(input, PROFILE_FIELDS) };
  if (patch.name === null || patch.username === null) fail('Name and username cannot be removed');
  const avatar = artworkInput(ctx, input.avatar, user.avatar);
  if (avatar !== undefined) patch.avatar = avatar;
  return ctx.store.users.update(user.id, patch);
}

export const userMutations = {
  createUser: (_: unknown, args: { input: UserInput[] }, ctx: RequestContext) => args.input.map((input) => createUser(ctx, input)),
  updateUser: (_: unknown, args: { input: UserInput[] }, ctx: RequestContext) => args.input.map((input) => updateUser(ctx, input)),
  deleteUser: (_: unknown, __: unknown, ctx: RequestContext) => {
    const user = liveUser(ctx, signedIn(ctx)) ?? fail(NODE_NOT_FOUND);
    return [ctx.store.users.update(user.id, { deleted: now() })];
  },
  syncContacts: (_: unknown, args: { input: { emails?: string[] | null; phones?: string[] | null } }, ctx: RequestContext) => {
    signedIn(ctx);
    const emails = new Set((args.input.emails ?? []).map((e) => e.trim().toLowerCase()));
    const phones = new Set((args.input.phones ?? []).map((p) => p.replace(/\D/g, '')));
    const matched = ctx.store.users
      .where({})
      .filter((u) => u.deleted === null && u.id !== ctx.actor.userId && ((u.email !== null && emails.has(u.email)) || (u.phoneNumber !== null && phones.has(u.phoneNumber))));
    for (const user of matched) ctx.revealedContacts.add(user.id);
    return matched;
  },
};
