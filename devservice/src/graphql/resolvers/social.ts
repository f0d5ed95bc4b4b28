// Comments, saves and follows.
import { canReadDoc } from '../../access/roles.ts';
import { newId, now } from '../../store/ids.ts';
import type { CommentRecord, FollowerRecord, SaveRecord } from '../../store/records.ts';
import type { RequestContext } from '../context.ts';
import { fail, NODE_NOT_FOUND, NOT_ALLOWED } from '../errors.ts';
import { liveUser, readableDoc, requireCaller, signedIn } from '../lookups.ts';

function isOwnSave(ctx: RequestContext, save: SaveRecord): boolean {
  if (ctx.actor.userId !== null) return save.userId === ctx.actor.userId;
  return save.userId === null && save.deviceId !== null && save.deviceId === ctx.actor.deviceId;
}

function createSave(ctx: RequestContext, input: { docId: string }): SaveRecord {
  requireCaller(ctx);
  const doc = readableDoc(ctx, input.docId);
  if (doc.savesDisabled) fail(NOT_ALLOWED);
  const existing = ctx.store.saves.where({ docId: doc.id }).find((save) => save.deleted === null && isOwnSave(ctx, save));
  if (existing !== undefined) return existing;
  return ctx.store.saves.insert({
    id: newId('save'), docId: doc.id, userId: ctx.actor.userId,
    deviceId: ctx.actor.deviceId, created: now(), deleted: null,
  });
}

function deleteSave(ctx: RequestContext, input: { id: string }): SaveRecord {
  requireCaller(ctx);
  const save = ctx.store.saves.get(input.id);
  if (save === undefined || !isOwnSave(ctx, save)) fail(NODE_NOT_FOUND);
  return save.deleted !== null ? save : ctx.store.saves.update(save.id, { deleted: now() });
}

function createComment(ctx: RequestContext, input: { docId: string; content: string }): CommentRecord {
  const userId = signedIn(ctx);
  const doc = readableDoc(ctx, input.docId);
  if (doc.commentsDisabled) fail(NOT_ALLOWED);
  const content = input.content.trim();
  if (content === '') fail('A comment needs some text');
  return ctx.store.comments.insert({ id: newId('com'), docId: doc.id, userId, content, created: now() });
}

function followRecord(ctx: RequestContext, followId: string): FollowerRecord | undefined {
  return ctx.store.followers.where({ followId, userId: ctx.actor.userId! })[0];
}

function createFollower(ctx: RequestContext, input: { followId: string }): FollowerRecord {
  const userId = signedIn(ctx);
  if (liveUser(ctx, input.followId) === undefined) fail(NODE_NOT_FOUND);
  if (input.followId === userId) fail(NOT_ALLOWED);
  const existing = followRecord(ctx, input.followId);
  if (existing === undefined) return ctx.store.followers.insert({ id: newId('follow'), followId: input.followId, userId, created: now(), deleted: null });
  return existing.deleted === null ? existing : ctx.store.followers.update(existing.id, { created: now(), deleted: null });
}

function deleteFollower(ctx: RequestContext, input: { followId: string }): FollowerRecord {
  signedIn(ctx);
  const existing = followRecord(ctx, input.followId) ?? fail(NODE_NOT_FOUND);
  return existing.deleted !== null ? existing : ctx.store.followers.update(existing.id, { deleted: now() });
}

export const socialResolvers = {
  Comment: {
    user: (comment: CommentRecord, _: unknown, ctx: RequestContext) => liveUser(ctx, comment.userId) ?? null,
  },
  Save: {
    doc: (save: SaveRecord, _: unknown, ctx: RequestContext) => {
      const doc = ctx.store.docs.get(save.docId);
      return doc !== undefined && doc.deleted === null && canReadDoc(ctx.store, ctx.actor, doc) ? doc : null;
    },
  },
};

export const socialMutations = {
  createComment: (_: unknown, args: { input: { docId: string; content: string }[] }, ctx: RequestContext) => args.input.map((input) => createComment(ctx, input)),
  createSave: (_: unknown, args: { input: { docId: string }[] }, ctx: RequestContext) => args.input.map((input) => createSave(ctx, input)),
  deleteSave: (_: unknown, args: { input: { id: string }[] }, ctx: RequestContext) => args.input.map((input) => deleteSave(ctx, input)),
  createFollower: (_: unknown, args: { input: { followId: string }[] }, ctx: RequestContext) => args.input.map((input) => createFollower(ctx, input)),
  deleteFollower: (_: unknown, args: { input: { followId: string }[] }, ctx: RequestContext) => args.input.map((input) => deleteFollower(ctx, input)),
};
