// Finding records for a caller: anything the caller may not see is "not found".
import { atLeast, canEditDoc, canManageDoc, canReadDoc, projectRole } from '../access/roles.ts';
import type { Artwork, DocRecord, ProjectRecord, UserRecord } from '../store/records.ts';
import type { RequestContext } from './context.ts';
import { fail, NODE_NOT_FOUND, NOT_ALLOWED, NOT_AUTHORIZED, UPLOAD_NOT_FOUND } from './errors.ts';

export function signedIn(ctx: RequestContext): string {
  return ctx.actor.userId ?? fail(NOT_AUTHORIZED);
}

/** Signed-in users and signed-out devices may both act; a caller with neither may not. */
export function requireCaller(ctx: RequestContext): void {
  if (ctx.actor.userId === null && ctx.actor.deviceId === null) fail(NOT_AUTHORIZED);
}

export function liveUser(ctx: RequestContext, id: string | null | undefined): UserRecord | undefined {
  if (id === null || id === undefined) return undefined;
  const user = ctx.store.users.get(id);
  return user !== undefined && user.deleted === null ? user : undefined;
}

export function userByUsername(ctx: RequestContext, username: string): UserRecord | undefined {
  return ctx.store.users.where({ username }).find((user) => user.deleted === null);
}

/** A doc by its id, or by "owner/slug" with the owner's username or id. */
export function findDoc(ctx: RequestContext, identifier: string): DocRecord | undefined {
  const byId = ctx.store.docs.get(identifier);
  if (byId !== undefined) return byId;
  const slash = identifier.indexOf('/');
  if (slash <= 0) return undefined;
  const owner = identifier.slice(0, slash);
  const slug = identifier.slice(slash + 1);
  const user = liveUser(ctx, owner) ?? userByUsername(ctx, owner);
  if (user === undefined) return undefined;
  return ctx.store.docs.where({ userId: user.id, slug }).find((doc) => doc.deleted === null);
}

export function readableDoc(ctx: RequestContext, id: string): DocRecord {
  const doc = findDoc(ctx, id);
  if (doc === undefined || !canReadDoc(ctx.store, ctx.actor, doc)) fail(NODE_NOT_FOUND);
  return doc;
}

export function editableDoc(ctx: RequestContext, id: string): DocRecord {
  const doc = readableDoc(ctx, id);
  if (!canEditDoc(ctx.store, ctx.actor, doc)) fail(NOT_ALLOWED);
  return doc;
}

export function manageableDoc(ctx: RequestContext, id: string): DocRecord {
  const doc = readableDoc(ctx, id);
  if (!canManageDoc(ctx.store, ctx.actor, doc)) fail(NOT_ALLOWED);
  return doc;
}

export function readableProject(ctx: RequestContext, id: string): ProjectRecord {
  const project = ctx.store.projects.get(id);
  if (project === undefined || projectRole(ctx.store, ctx.actor, project) === null) fail(NODE_NOT_FOUND);
  return project;
}

export function editableProject(ctx: RequestContext, id: string): ProjectRecord {
  const project = readableProject(ctx, id);
  if (!atLeast(projectRole(ctx.store, ctx.actor, project), 'EDITOR')) fail(NOT_ALLOWED);
  return project;
}

export function manageableProject(ctx: RequestContext, id: string): ProjectRecord {
  const project = readableProject(ctx, id);
  if (!atLeast(projectRole(ctx.store, ctx.actor, project), 'ADMIN')) fail(NOT_ALLOWED);
  return project;
}

export function publicUploadUrl(ctx: RequestContext, key: string): string {
  return `${ctx.apiOrigin}/uploads/${encodeURIComponent(key)}`;
}

/** An artwork as the client reads it; uploaded images live at their public upload address. */
export function artworkNode(ctx: RequestContext, artwork: Artwork | null) {
  if (artwork === null) return null;
  const uri = artwork.kind === 'UPLOAD' && artwork.id !== '' ? publicUploadUrl(ctx, artwork.id) : null;
  return { __typename: 'Artwork', ...artwork, uri, original: uri, thumbnail: uri };
}

/**
 * Artwork input to what is stored; null removes, undefined keeps. A new uploaded image must be a stored public
 * upload of the caller's own (a signed-out device's upload counts as the device's); the artwork already stored
 * may be sent back unchanged, whoever uploaded it.
 */
export function artworkInput(ctx: RequestContext, input: Partial<Artwork> | null | undefined, current: Artwork | null = null): Artwork | null | undefined {
  if (input === undefined) return undefined;
  if (input === null) return null;
  const id = input.id ?? '';
  if (input.kind === 'UPLOAD' && id !== '' && id !== current?.id) {
    const upload = ctx.store.uploads.get(id);
    const owned = upload !== undefined && (upload.userId !== null ? upload.userId === ctx.actor.userId : upload.deviceId !== null && upload.deviceId === ctx.actor.deviceId);
    if (!owned || upload.bytes === null || upload.access !== 'PUBLIC') fail(UPLOAD_NOT_FOUND);
  }
  return {
    id,
    kind: input.kind ?? null,
    presetKey: input.presetKey ?? null,
    width: input.width ?? null,
    height: input.height ?? null,
    size: input.size ?? null,
    mimeType: input.mimeType ?? null,
  };
}

/** The members of `input` that are named in `keys` and were given (null included). */
export function given<T extends object, K extends keyof T>(input: T, keys: readonly K[]): Partial<Pick<T, K>> {
  const picked: Partial<Pick<T, K>> = {};
  for (const key of keys) if (input[key] !== undefined) picked[key] = input[key];
  return picked;
}
