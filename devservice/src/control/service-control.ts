// The tests' handle on the service stand-in: failing operations, the realtime socket, plans and chat answers.
import express, { Router } from 'express';
import { graphql } from 'graphql';
import type { ChatDelta } from '../chat/answers.ts';
import type { ItemType, MutationType } from '../graphql/changes.ts';
import { requestContext } from '../graphql/context.ts';
import type { DevService } from '../service.ts';
import { SEED } from '../store/seed.ts';
import { acceptInvitation } from '../graphql/resolvers/shares.ts';
import { addSignupForm } from '../store/seed-finding.ts';
import type { OperationFault } from './operation-faults.ts';

export class ControlError extends Error {}

function object(body: unknown): Record<string, unknown> {
  if (typeof body !== 'object' || body === null || Array.isArray(body)) throw new ControlError('expected a JSON object');
  return body as Record<string, unknown>;
}

function field<T>(body: Record<string, unknown>, key: string, check: (value: unknown) => boolean, required = false): T | undefined {
  const value = body[key];
  if (value === undefined) {
    if (required) throw new ControlError(`${key} is required`);
    return undefined;
  }
  if (!check(value)) throw new ControlError(`invalid ${key}`);
  return value as T;
}

const isString = (v: unknown) => typeof v === 'string' && v !== '';
const isCount = (v: unknown) => Number.isInteger(v) && (v as number) >= 0;
const isPositive = (v: unknown) => Number.isInteger(v) && (v as number) >= 1;

function operationFault(body: Record<string, unknown>): OperationFault {
  const operationName = field<string>(body, 'operationName', isString, true)!;
  const mode = field<string>(body, 'mode', (v) => ['error', 'delay', 'status', 'drop'].includes(v as string), true);
  const times = field<number>(body, 'times', isPositive);
  const common = { operationName, ...(times === undefined ? {} : { times }) };
  switch (mode) {
    case 'error':
      return { ...common, mode, message: field<string>(body, 'message', isString) ?? 'Not allowed' };
    case 'delay':
      return { ...common, mode, ms: field<number>(body, 'ms', (v) => isCount(v) && (v as number) <= 120_000, true)! };
    case 'status':
      return { ...common, mode, status: field<number>(body, 'status', (v) => Number.isInteger(v) && (v as number) >= 400 && (v as number) <= 599, true)! };
    default:
      return { ...common, mode: 'drop' };
  }
}

/** A user named by id or by the login of a test account. */
function userOf(service: DevService, body: Record<string, unknown>): string | undefined {
  const login = field<string>(body, 'login', isString);
  if (login !== undefined) {
    const account = service.accounts.all.find((a) => a.login === login);
    if (account === undefined) throw new ControlError(`no test account ${login}`);
    return account.sub;
  }
  return field<string>(body, 'userId', isString);
}

const CREATE_DOC = `mutation ($input: [CreateDocInput!]!) { createDoc(input: $input) { id } }`;
const CREATE_SAVE = `mutation ($input: [CreateSaveInput!]!) { createSave(input: $input) { id } }`;
const DOC_FIELDS = ['name', 'content', 'accessScope', 'status'] as const;

/** A mutation run as a user's own request would run it; answers the id of what its one input made. */
async function mutateAs(service: DevService, userId: string, source: string, input: Record<string, string | boolean>): Promise<string> {
  const contextValue = requestContext(service.environment(), { userId, deviceId: null });
  const result = await graphql({ schema: service.schema, source, variableValues: { input: [input] }, contextValue });
  if (result.errors?.length) throw new ControlError(result.errors[0]!.message);
  return (Object.values(result.data ?? {})[0] as { id: string }[])[0]!.id;
}

const MUTATION_TYPES: MutationType[] = ['CREATE', 'UPDATE', 'DELETE'];
const ITEM_TYPES: ItemType[] = ['DOC', 'PAGE', 'SHARE', 'INTERACTION'];

export function serviceControl(service: DevService): Router {
  const router = Router();
  const json = express.json({ limit: '5mb' });

  router.get('/seed', (_req, res) => {
    res.json(SEED);
  });

  router.post('/docs', json, async (req, res, next) => {
    try {
      const body = object(req.body);
      const userId = userOf(service, body);
      if (userId === undefined) throw new ControlError('userId or login is required');
      const input: Record<string, string | boolean> = {};
      for (const key of DOC_FIELDS) {
        const value = field<string>(body, key, (v) => typeof v === 'string');
        if (value !== undefined) input[key] = value;
      }
      const listed = field<boolean>(body, 'listedPublicly', (v) => typeof v === 'boolean');
      if (listed !== undefined) input.listedPublicly = listed;
      res.json({ id: await mutateAs(service, userId, CREATE_DOC, input) });
    } catch (error) {
      next(error);
    }
  });

  // A doc a user saved, as their CreateSave would save it: it is in their library's saved docs.
  router.post('/saves', json, async (req, res, next) => {
    try {
      const body = object(req.body);
      const userId = userOf(service, body);
      if (userId === undefined) throw new ControlError('userId or login is required');
      const docId = field<string>(body, 'docId', isString, true)!;
      res.json({ id: await mutateAs(service, userId, CREATE_SAVE, { docId }) });
    } catch (error) {
      next(error);
    }
  });

  // What the service holds of a doc now, so that a test sees what a save kept.
  router.get('/docs/:docId', (req, res) => {
    const doc = service.store.docs.get(String(req.params.docId));
    if (doc === undefined || doc.deleted !== null) throw new ControlError('no such doc');
    const pages = service.store.pages.where({ docId: doc.id }).filter((page) => !page.isRoot);
    res.json({ id: doc.id, name: doc.name, content: doc.content, modified: doc.modified, pages: pages.map(({ id, name, slug, content }) => ({ id, name, slug, content })) });
  });

  // What readers stored on a document (submit records, answers, progress), oldest first; `componentId` narrows it.
  router.get('/docs/:docId/interactions', (req, res) => {
    const docId = String(req.params.docId);
    if (service.store.docs.get(docId) === undefined) throw new ControlError('no such doc');
    const componentId = typeof req.query.componentId === 'string' ? req.query.componentId : undefined;
    const interactions = service.store.interactions.where(componentId === undefined ? { docId } : { docId, componentId });
    res.json(interactions.sort((a, b) => a.created.localeCompare(b.created)));
  });

  // A preview the service is still rendering: PROCESSING for the next answers, then READY with pictures.
  router.post('/docs/:docId/preview', json, (req, res) => {
    const doc = service.store.docs.get(String(req.params.docId));
    if (doc === undefined || doc.deleted !== null) throw new ControlError('no such doc');
    const processingAnswers = field<number>(object(req.body), 'processingAnswers', isCount, true)!;
    service.previews.start(service.store, doc, processingAnswers);
    res.status(204).end();
  });

  router.post('/graphql/faults', json, (req, res) => {
    service.operationFaults.add(operationFault(object(req.body)));
    res.status(204).end();
  });

  router.delete('/graphql/faults', (_req, res) => {
    service.operationFaults.clear();
    res.status(204).end();
  });

  router.get('/realtime/connections', (_req, res) => {
    const connections = service.realtime.connections;
    const users = [...new Set(connections.map((c) => c.userId).filter((u) => u !== null))];
    // How many notification subscriptions listen per user: a socket may be open before its subscription starts.
    res.json({ connections, subscriptions: Object.fromEntries(users.map((u) => [u, service.notifier.subscribers(u)])) });
  });

  router.post('/realtime/settings', json, (req, res) => {
    const body = object(req.body);
    const answerPings = field<boolean>(body, 'answerPings', (v) => typeof v === 'boolean');
    const connectionTtlMs = field<number>(body, 'connectionTtlMs', isPositive);
    const dropNext = field<number>(body, 'dropNext', isPositive);
    if (answerPings !== undefined) service.realtime.settings.answerPings = answerPings;
    if (connectionTtlMs !== undefined) service.realtime.settings.connectionTtlMs = connectionTtlMs;
    if (dropNext !== undefined) service.realtime.dropNext(dropNext);
    res.json(service.realtime.settings);
  });

  router.post('/realtime/close', json, (req, res) => {
    const body = object(req.body);
    const code = field<number>(body, 'code', (v) => Number.isInteger(v) && (v === 1000 || v === 1006 || ((v as number) >= 3000 && (v as number) <= 4999)), true)!;
    const reason = field<string>(body, 'reason', (v) => typeof v === 'string') ?? '';
    res.json({ closed: service.realtime.close(code, reason, userOf(service, body)) });
  });

  router.post('/realtime/notify', json, (req, res) => {
    const body = object(req.body);
    const userId = userOf(service, body);
    const users = userId !== undefined ? [userId] : [...new Set(service.realtime.connections.map((c) => c.userId).filter((u) => u !== null))];
    if (body.notification === null) {
      service.notifier.publish(users, null);
      return void res.json({ users });
    }
    const notification = object(body.notification);
    service.notifier.publish(users, {
      id: field<string>(notification, 'id', isString) ?? `control-${Date.now()}`,
      mutationType: field<MutationType>(notification, 'mutationType', (v) => MUTATION_TYPES.includes(v as MutationType), true)!,
      itemType: field<ItemType>(notification, 'itemType', (v) => ITEM_TYPES.includes(v as ItemType), true)!,
      itemId: field<string>(notification, 'itemId', isString, true)!,
      changedFields: field<string[]>(notification, 'changedFields', (v) => Array.isArray(v) && v.every((f) => typeof f === 'string')) ?? null,
    });
    res.json({ users });
  });

  // An author's edit made behind the reader's back: the page changes and its readers are told, as a save would.
  router.post('/pages/:pageId', json, (req, res) => {
    const body = object(req.body);
    const page = service.store.pages.get(String(req.params.pageId));
    if (page === undefined) throw new ControlError('no such page');
    const name = field<string>(body, 'name', (v) => typeof v === 'string');
    const content = field<string>(body, 'content', (v) => typeof v === 'string');
    const changedFields = [...(name === undefined ? [] : ['name']), ...(content === undefined ? [] : ['content'])];
    if (changedFields.length === 0) throw new ControlError('name or content is required');
    const modified = new Date().toISOString();
    service.store.pages.update(page.id, { ...(name === undefined ? {} : { name }), ...(content === undefined ? {} : { content }), modified });
    if (page.isRoot && content !== undefined) service.store.docs.update(page.docId, { content, modified });
    const userId = userOf(service, body);
    const users = userId !== undefined ? [userId] : [...new Set(service.realtime.connections.map((c) => c.userId).filter((u) => u !== null))];
    service.notifier.publish(users, { id: `control-${Date.now()}`, mutationType: 'UPDATE', itemType: 'PAGE', itemId: page.id, changedFields });
    res.json({ users });
  });

  // A form the named account owns, with a submission by the seed's writer that carries a private upload.
  router.post('/responses/signup-form', json, (req, res) => {
    const owner = userOf(service, object(req.body));
    if (owner === undefined) throw new ControlError('userId or login is required');
    res.json(addSignupForm(service.store, { owner, submitter: SEED.writer }));
  });

  // The invitee following an invitation's link on the web site.
  router.post('/invitations/accept', json, (req, res) => {
    const body = object(req.body);
    const shareId = field<string>(body, 'shareId', isString, true)!;
    const userId = userOf(service, body);
    if (userId === undefined) throw new ControlError('userId or login is required');
    const accepted = acceptInvitation(service.store, shareId, userId);
    if (typeof accepted === 'string') throw new ControlError(accepted);
    res.json({ share: accepted });
  });

  router.post('/plan-switch', json, (req, res) => {
    const body = object(req.body);
    const userId = userOf(service, body);
    if (userId === undefined) throw new ControlError('userId or login is required');
    const servicePlan = body.servicePlan === null ? null : field<string>(body, 'servicePlan', isString, true)!;
    const afterCalls = field<number>(body, 'afterCalls', isCount) ?? 0;
    const operationName = field<string>(body, 'operationName', isString) ?? 'ViewerUsage';
    if (afterCalls === 0) service.applyPlan({ userId, servicePlan });
    else service.planSwitches.add({ userId, servicePlan, afterCalls, operationName });
    res.status(204).end();
  });

  router.post('/chat/answers', json, (req, res) => {
    const body = object(req.body);
    const events = field<ChatDelta[]>(body, 'events', (v) => Array.isArray(v) && v.every((e) => typeof e === 'object' && e !== null));
    const status = field<number>(body, 'status', (v) => Number.isInteger(v) && (v as number) >= 400 && (v as number) <= 599);
    const paceMs = field<number>(body, 'paceMs', (v) => isCount(v) && (v as number) <= 10_000);
    const chunkBytes = field<number>(body, 'chunkBytes', (v) => isCount(v) && (v as number) <= 1_000_000);
    const crlf = field<boolean>(body, 'crlf', (v) => typeof v === 'boolean');
    if (status !== undefined) service.chatScripts.queue({ status, error: 'Scripted failure' });
    else if (events !== undefined) service.chatScripts.queue({ status: 200, events });
    const delivery = service.chatScripts.delivery;
    service.chatScripts.delivery = { paceMs: paceMs ?? delivery.paceMs, chunkBytes: chunkBytes ?? delivery.chunkBytes, crlf: crlf ?? delivery.crlf };
    res.status(204).end();
  });

  router.post('/charges', json, (req, res) => {
    const body = object(req.body);
    const status = field<string>(body, 'status', isString, true)!;
    const nextActionStatus = field<string>(body, 'nextActionStatus', isString);
    const nextActionError = field<string>(body, 'nextActionError', isString);
    service.cardProvider.queueChargeAnswer({ status, ...(nextActionStatus ? { nextActionStatus } : {}), ...(nextActionError ? { nextActionError } : {}) });
    res.status(204).end();
  });

  router.get('/chat/requests', (_req, res) => {
    res.json({ requests: service.chatScripts.received });
  });

  return router;
}
