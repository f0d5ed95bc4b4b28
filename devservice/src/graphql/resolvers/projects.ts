// Projects: groups of docs shared with a team, with roles, pending invitations and context sources.
import { accountRole, atLeast, canReadDoc, projectRole } from '../../access/roles.ts';
import { newId, now } from '../../store/ids.ts';
import type { ProjectRecord, SourceRecord, UploadRecord, UserRecord } from '../../store/records.ts';
import { connection, newestFirst, type PageArgs } from '../connection.ts';
import type { RequestContext } from '../context.ts';
import { fail, NODE_NOT_FOUND, NOT_ALLOWED } from '../errors.ts';
import { editableProject, liveUser, manageableProject, signedIn } from '../lookups.ts';
import { byModified, liveDocs } from './docs.ts';

const SOURCE_TYPES = ['application/pdf', 'text/markdown', 'text/plain'];

function byRecent(projects: ProjectRecord[]): ProjectRecord[] {
  return [...projects].sort((a, b) => b.modified.localeCompare(a.modified) || b.id.localeCompare(a.id));
}

/** An account's projects that the caller may see; for the caller's own account also those shared with them. */
export function projectsOf(ctx: RequestContext, user: UserRecord): ProjectRecord[] {
  const owned = ctx.store.projects.where({ userId: user.id });
  const shared =
    ctx.actor.userId === user.id
      ? ctx.store.shares
          .where({ userId: user.id, status: 'ACTIVE' })
          .flatMap((share) => (share.projectId === null ? [] : [ctx.store.projects.get(share.projectId)!]))
      : [];
  const unique = [...new Map([...owned, ...shared].filter(Boolean).map((p) => [p.id, p])).values()];
  return byRecent(unique.filter((project) => projectRole(ctx.store, ctx.actor, project) !== null));
}

const summaryOf = (text: string | null): string | null => (text === null || text.trim() === '' ? null : text.trim().slice(0, 200));

export const projectResolvers = {
  Project: {
    viewerRole: (project: ProjectRecord, _: unknown, ctx: RequestContext) => projectRole(ctx.store, ctx.actor, project),
    viewerCanEdit: (project: ProjectRecord, _: unknown, ctx: RequestContext) => atLeast(projectRole(ctx.store, ctx.actor, project), 'EDITOR'),
    viewerCanManage: (project: ProjectRecord, _: unknown, ctx: RequestContext) => atLeast(projectRole(ctx.store, ctx.actor, project), 'ADMIN'),
    user: (project: ProjectRecord, _: unknown, ctx: RequestContext) => liveUser(ctx, project.userId) ?? null,
    docs: (project: ProjectRecord, args: PageArgs, ctx: RequestContext) =>
      connection(byModified(liveDocs(ctx, { projectId: project.id }).filter((doc) => canReadDoc(ctx.store, ctx.actor, doc))), args),
    sources: (project: ProjectRecord, args: PageArgs, ctx: RequestContext) => connection(newestFirst(ctx.store.sources.where({ projectId: project.id })), args),
    shares: (project: ProjectRecord, args: PageArgs & { status?: string | null }, ctx: RequestContext) =>
      connection(ctx.store.shares.where({ projectId: project.id }).filter((s) => args.status == null || s.status === args.status), args),
  },
};

interface ProjectInput {
  id?: string;
  name?: string | null;
  description?: string | null;
  userId?: string | null;
}

interface SourceInput {
  id?: string;
  projectId?: string;
  title?: string | null;
  kind?: string;
  contentText?: string | null;
  mimeType?: string | null;
  uri?: string | null;
  size?: number | null;
}

function checkName(name: string | null | undefined): string {
  const trimmed = name?.trim() ?? '';
  if (trimmed.length < 2 || trimmed.length > 100) fail('A project name has 2 to 100 characters');
  return trimmed;
}

function createProject(ctx: RequestContext, input: ProjectInput): ProjectRecord {
  const viewer = signedIn(ctx);
  const owner = input.userId ?? viewer;
  if (owner !== viewer) {
    if (liveUser(ctx, owner) === undefined) fail(NODE_NOT_FOUND);
    if (!atLeast(accountRole(ctx.store, ctx.actor, owner), 'ADMIN')) fail(NOT_ALLOWED);
  }
  const time = now();
  return ctx.store.projects.insert({
    id: newId('proj'), userId: owner, name: checkName(input.name), description: input.description ?? null,
    contextSummary: null, created: time, modified: time,
  });
}

/** A new owner drops their share; the previous owner stays on as an admin. */
function transferProject(ctx: RequestContext, project: ProjectRecord, userId: string): void {
  if (projectRole(ctx.store, ctx.actor, project) !== 'OWNER') fail(NOT_ALLOWED);
  if (liveUser(ctx, userId) === undefined) fail(NODE_NOT_FOUND);
  for (const share of ctx.store.shares.where({ projectId: project.id, userId })) ctx.store.shares.remove(share.id);
  ctx.store.shares.insert({
    id: newId('share'), docId: null, projectId: project.id, userId: project.userId, email: null, phone: null,
    role: 'ADMIN', status: 'ACTIVE', createdBy: ctx.actor.userId, created: now(),
  });
}

function updateProject(ctx: RequestContext, input: ProjectInput & { id: string }): ProjectRecord {
  signedIn(ctx);
  const project = manageableProject(ctx, input.id);
  const patch: Partial<ProjectRecord> = { modified: now() };
  if (input.name !== undefined) patch.name = checkName(input.name);
  if (input.description !== undefined) patch.description = input.description;
  if (input.userId != null && input.userId !== project.userId) {
    transferProject(ctx, project, input.userId);
    patch.userId = input.userId;
  }
  return ctx.store.projects.update(project.id, patch);
}

/** A file source names its upload by key: only its uploader may hand a private one to a project. */
function sourceUpload(ctx: RequestContext, input: SourceInput): UploadRecord | undefined {
  const upload = input.uri == null ? undefined : ctx.store.uploads.get(input.uri);
  if (upload !== undefined && upload.access === 'PRIVATE' && upload.userId !== ctx.actor.userId) fail(NOT_ALLOWED);
  return upload;
}

/** What the service reads of a text file for its summary. */
const fileText = (upload: UploadRecord | undefined): string | null =>
  upload?.bytes != null && upload.mimeType.startsWith('text/') ? upload.bytes.toString('utf8') : null;

function createSource(ctx: RequestContext, input: SourceInput & { projectId: string; kind: string }): SourceRecord {
  const userId = signedIn(ctx);
  const project = editableProject(ctx, input.projectId);
  if (input.kind !== 'TEXT' && input.kind !== 'FILE') fail(`Unknown source kind ${input.kind}`);
  const unreadable = input.kind === 'FILE' && !SOURCE_TYPES.includes(input.mimeType ?? '');
  const upload = input.kind === 'FILE' ? sourceUpload(ctx, input) : undefined;
  const time = now();
  return ctx.store.sources.insert({
    id: newId('src'), projectId: project.id, userId, title: input.title?.trim() || null, kind: input.kind,
    mimeType: input.kind === 'FILE' ? (input.mimeType ?? null) : 'text/plain', uri: input.uri ?? null,
    size: input.size ?? input.contentText?.length ?? null, contentText: input.contentText ?? null,
    summary: unreadable ? null : summaryOf(input.contentText ?? fileText(upload) ?? input.title ?? null),
    status: unreadable ? 'FAILED' : 'READY', error: unreadable ? 'Use a PDF, text, or Markdown file.' : null,
    created: time, modified: time,
  });
}

function editableSource(ctx: RequestContext, id: string): SourceRecord {
  const source = ctx.store.sources.get(id) ?? fail(NODE_NOT_FOUND);
  editableProject(ctx, source.projectId);
  return source;
}

export const projectMutations = {
  createProject: (_: unknown, args: { input: ProjectInput[] }, ctx: RequestContext) => args.input.map((input) => createProject(ctx, input)),
  updateProject: (_: unknown, args: { input: (ProjectInput & { id: string })[] }, ctx: RequestContext) => args.input.map((input) => updateProject(ctx, input)),
  deleteProject: (_: unknown, args: { input: { id: string }[] }, ctx: RequestContext) =>
    args.input.map((input) => {
      signedIn(ctx);
      const project = manageableProject(ctx, input.id);
      for (const share of ctx.store.shares.where({ projectId: project.id })) ctx.store.shares.remove(share.id);
      for (const source of ctx.store.sources.where({ projectId: project.id })) ctx.store.sources.remove(source.id);
      for (const doc of ctx.store.docs.where({ projectId: project.id })) ctx.store.docs.update(doc.id, { projectId: null });
      ctx.store.projects.remove(project.id);
      return project;
    }),
  createSource: (_: unknown, args: { input: (SourceInput & { projectId: string; kind: string })[] }, ctx: RequestContext) =>
    args.input.map((input) => createSource(ctx, input)),
  updateSource: (_: unknown, args: { input: (SourceInput & { id: string })[] }, ctx: RequestContext) =>
    args.input.map((input) => {
      const source = editableSource(ctx, input.id);
      const patch: Partial<SourceRecord> = { modified: now() };
      if (input.title !== undefined) patch.title = input.title?.trim() || null;
      if (input.contentText !== undefined && source.kind === 'TEXT') {
        patch.contentText = input.contentText;
        patch.summary = summaryOf(input.contentText);
      }
      return ctx.store.sources.update(source.id, patch);
    }),
  deleteSource: (_: unknown, args: { input: { id: string }[] }, ctx: RequestContext) =>
    args.input.map((input) => {
      const source = editableSource(ctx, input.id);
      ctx.store.sources.remove(source.id);
      return source;
    }),
};

