// Uploads go straight to the object store through signed addresses; private ones come back the same way.
import { extension as extensionFor } from 'mime-types';
import { atLeast, canManageDoc, projectRole } from '../../access/roles.ts';
import { newId, now } from '../../store/ids.ts';
import type { UploadRecord } from '../../store/records.ts';
import type { RequestContext } from '../context.ts';
import { fail, NODE_NOT_FOUND } from '../errors.ts';
import { readableDoc, requireCaller } from '../lookups.ts';

export const UPLOAD_TTL_SECONDS = 900;
export const DOWNLOAD_TTL_SECONDS = 300;

export function uploadPath(key: string): string {
  return `/uploads/${encodeURIComponent(key)}`;
}

function signedUrl(ctx: RequestContext, method: 'PUT' | 'GET', key: string, ttl: number): string {
  const path = uploadPath(key);
  return `${ctx.apiOrigin}${path}?${ctx.signer.sign(method, path, ttl)}`;
}

function mayDownload(ctx: RequestContext, upload: UploadRecord): boolean {
  if (upload.access === 'PUBLIC') return true;
  if (upload.userId !== null && upload.userId === ctx.actor.userId) return true;
  if (upload.userId === null && upload.deviceId !== null && upload.deviceId === ctx.actor.deviceId) return true;
  const doc = upload.docId === null ? undefined : ctx.store.docs.get(upload.docId);
  if (doc !== undefined && canManageDoc(ctx.store, ctx.actor, doc)) return true;
  // A project source's file is for the project's editors.
  return ctx.store.sources.where({ uri: upload.id }).some((source) => {
    const project = ctx.store.projects.get(source.projectId);
    return project !== undefined && atLeast(projectRole(ctx.store, ctx.actor, project), 'EDITOR');
  });
}

interface SignedUrlArgs {
  mimeType: string;
  access?: string | null;
  docId?: string | null;
  fieldName?: string | null;
  originalName?: string | null;
}

export const mediaMutations = {
  createSignedUrl: (_: unknown, args: SignedUrlArgs, ctx: RequestContext) => {
    requireCaller(ctx);
    const access = args.access ?? 'PUBLIC';
    const mimeType = args.mimeType.trim().toLowerCase();
    if (!/^[\w.+-]+\/[\w.+-]+$/.test(mimeType)) fail('Unsupported file type');
    const docId = args.docId == null ? null : readableDoc(ctx, args.docId).id;
    const extension = extensionFor(mimeType) || 'bin';
    const key = `${newId('up')}.${extension}`;
    ctx.store.uploads.insert({
      id: key, mimeType, access, docId, fieldName: args.fieldName ?? null, originalName: args.originalName ?? null,
      extension, userId: ctx.actor.userId, deviceId: ctx.actor.deviceId, bytes: null, created: now(),
    });
    return { signedUrl: signedUrl(ctx, 'PUT', key, UPLOAD_TTL_SECONDS), key, extension, name: args.originalName ?? key };
  },
  createMediaDownloadUrl: (_: unknown, args: { mediaId: string }, ctx: RequestContext) => {
    const upload = ctx.store.uploads.get(args.mediaId);
    if (upload === undefined || upload.bytes === null || !mayDownload(ctx, upload)) fail(NODE_NOT_FOUND);
    return {
      signedUrl: signedUrl(ctx, 'GET', upload.id, DOWNLOAD_TTL_SECONDS),
      key: upload.id,
      extension: upload.extension,
      name: upload.originalName ?? upload.id,
    };
  },
};
