// Readers' answers, records, board cards and calendar events. Board cards are shared with every reader; calendar
// events are shared unless the calendar is private; everything else is private to its author and the managers.
import { findBlock, type Block } from '../../access/blocks.ts';
import { canManageDoc, canSeeInteraction, docRole, isAuthor } from '../../access/roles.ts';
import { newId, now } from '../../store/ids.ts';
import type { DocRecord, InteractionRecord } from '../../store/records.ts';
import type { RequestContext } from '../context.ts';
import { fail, NODE_NOT_FOUND, NOT_ALLOWED, NOT_AUTHORIZED } from '../errors.ts';
import { readableDoc, requireCaller } from '../lookups.ts';
import { noteInteraction } from '../notes.ts';

type Content = Record<string, unknown>;

function asObject(value: unknown): Content | null {
  if (typeof value === 'string') {
    try {
      return asObject(JSON.parse(value));
    } catch {
      return null;
    }
  }
  return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Content) : null;
}

function kindOf(content: unknown): unknown {
  return asObject(content)?.kind;
}

function blockOf(ctx: RequestContext, doc: DocRecord, name: string, componentId: string): Block | null {
  const texts = [doc.content, ...ctx.store.pages.where({ docId: doc.id }).map((page) => page.content)];
  return findBlock(texts, [name], componentId);
}

/** Board cards: the owner always; "collaborators" adds the doc's managers; "all" any signed-in reader. */
function mayChangeBoard(ctx: RequestContext, doc: DocRecord, componentId: string): boolean {
  if (ctx.actor.userId === null) fail(NOT_AUTHORIZED);
  if (docRole(ctx.store, ctx.actor, doc) === 'OWNER') return true;
  const contributions = blockOf(ctx, doc, 'Board', componentId)?.attributes.contributions ?? 'author';
  if (contributions === 'all') return true;
  return contributions === 'collaborators' && canManageDoc(ctx.store, ctx.actor, doc);
}

function calendarContributions(ctx: RequestContext, doc: DocRecord, componentId: string): string {
  const value = blockOf(ctx, doc, 'Calendar', componentId)?.attributes.contributions;
  return typeof value === 'string' ? value : 'off';
}

function boardCards(ctx: RequestContext, docId: string, componentId: string, columnId: unknown, except: string | null) {
  return ctx.store.interactions
    .where({ docId, componentId })
    .map((card) => ({ card, content: asObject(card.content) }))
    .filter(({ card, content }) => card.id !== except && content?.kind === 'boardItem' && content.columnId === columnId)
    .map(({ card, content }) => ({ id: card.id, position: typeof content!.position === 'number' ? content!.position : 0 }))
    .sort((a, b) => a.position - b.position || a.id.localeCompare(b.id));
}

/** The position of a card placed before `beforeId` in a column (at the end for null or an unknown card). */
function boardPosition(ctx: RequestContext, docId: string, componentId: string, columnId: unknown, beforeId: unknown, self: string | null): number {
  const cards = boardCards(ctx, docId, componentId, columnId, self);
  const index = cards.findIndex((card) => card.id === beforeId);
  if (index < 0) return cards.length === 0 ? 0 : cards[cards.length - 1]!.position + 1;
  const previous = index > 0 ? cards[index - 1]!.position : cards[index]!.position - 1;
  return (previous + cards[index]!.position) / 2;
}

function visibleInteraction(ctx: RequestContext, id: string): { interaction: InteractionRecord; doc: DocRecord } {
  const interaction = ctx.store.interactions.get(id);
  if (interaction === undefined) fail(NODE_NOT_FOUND);
  const doc = readableDoc(ctx, interaction.docId);
  if (!canSeeInteraction(ctx.store, ctx.actor, doc, interaction)) fail(NODE_NOT_FOUND);
  return { interaction, doc };
}

function mayChange(ctx: RequestContext, doc: DocRecord, interaction: InteractionRecord): boolean {
  if (kindOf(interaction.content) === 'boardItem') return mayChangeBoard(ctx, doc, interaction.componentId);
  return isAuthor(ctx.actor, interaction) || (ctx.actor.userId !== null && canManageDoc(ctx.store, ctx.actor, doc));
}

function createInteraction(ctx: RequestContext, input: { docId: string; componentId: string; content?: unknown }): InteractionRecord {
  requireCaller(ctx);
  const doc = readableDoc(ctx, input.docId);
  let content = input.content ?? null;
  let isPrivate = true;
  const kind = kindOf(content);
  if (kind === 'boardItem') {
    if (!mayChangeBoard(ctx, doc, input.componentId)) fail(NOT_ALLOWED);
    const card = asObject(content)!;
    const { beforeId, ...rest } = card;
    content = { ...rest, position: boardPosition(ctx, doc.id, input.componentId, card.columnId, beforeId ?? null, null) };
    isPrivate = false;
  } else if (kind === 'calendarEvent') {
    if (ctx.actor.userId === null) fail(NOT_AUTHORIZED);
    const contributions = calendarContributions(ctx, doc, input.componentId);
    if (contributions !== 'shared' && contributions !== 'private' && docRole(ctx.store, ctx.actor, doc) !== 'OWNER') fail(NOT_ALLOWED);
    isPrivate = contributions === 'private';
  }
  const time = now();
  const interaction = ctx.store.interactions.insert({
    id: newId('int'), docId: doc.id, componentId: input.componentId, userId: ctx.actor.userId,
    deviceId: ctx.actor.userId === null ? ctx.actor.deviceId : null, private: isPrivate, content, created: time, modified: time,
  });
  noteInteraction(ctx, 'CREATE', interaction, doc, null);
  return interaction;
}

/** Objects are merged member by member (a board update sends only what changed); a move places the card anew. */
function updateInteraction(ctx: RequestContext, input: { id: string; content?: unknown }): InteractionRecord {
  const { interaction, doc } = visibleInteraction(ctx, input.id);
  if (!mayChange(ctx, doc, interaction)) fail(NOT_ALLOWED);
  const old = asObject(interaction.content);
  const change = asObject(input.content);
  let content: unknown = input.content ?? null;
  if (old !== null && change !== null) {
    const { beforeId, ...rest } = change;
    const merged: Content = { ...old, ...rest };
    if (old.kind === 'boardItem' && ('beforeId' in change || 'columnId' in change)) {
      merged.position = boardPosition(ctx, doc.id, interaction.componentId, merged.columnId, beforeId ?? null, interaction.id);
    }
    content = merged;
  }
  const updated = ctx.store.interactions.update(interaction.id, { content, modified: now() });
  noteInteraction(ctx, 'UPDATE', updated, doc, ['content']);
  return updated;
}

function deleteInteraction(ctx: RequestContext, input: { id: string }): InteractionRecord {
  const { interaction, doc } = visibleInteraction(ctx, input.id);
  if (!mayChange(ctx, doc, interaction)) fail(NOT_ALLOWED);
  ctx.store.interactions.remove(interaction.id);
  noteInteraction(ctx, 'DELETE', interaction, doc, null);
  return interaction;
}

export const interactionMutations = {
  createInteraction: (_: unknown, args: { input: { docId: string; componentId: string; content?: unknown }[] }, ctx: RequestContext) =>
    args.input.map((input) => createInteraction(ctx, input)),
  updateInteraction: (_: unknown, args: { input: { id: string; content?: unknown }[] }, ctx: RequestContext) =>
    args.input.map((input) => updateInteraction(ctx, input)),
  deleteInteraction: (_: unknown, args: { input: { id: string }[] }, ctx: RequestContext) =>
    args.input.map((input) => deleteInteraction(ctx, input)),
};

export { visibleInteraction };
