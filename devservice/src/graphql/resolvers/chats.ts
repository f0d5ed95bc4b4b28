// The writing assistant's chats, kept with their doc and saved through the doc's save.
import { canEditDoc } from '../../access/roles.ts';
import { newId, now } from '../../store/ids.ts';
import type { ChatRecord, DocRecord } from '../../store/records.ts';
import type { RequestContext } from '../context.ts';
import { fail, NODE_NOT_FOUND, NOT_ALLOWED } from '../errors.ts';
import { readableDoc } from '../lookups.ts';

export interface ChatInput {
  id?: string | null;
  messages?: unknown;
}

const clip = (text: string, length: number): string => (text.length > length ? `${text.slice(0, length - 1)}…` : text);

/** Title from the first prompt, summary from the last answer. */
function describe(messages: unknown): { title: string | null; summary: string | null } {
  const list = Array.isArray(messages) ? (messages as Record<string, unknown>[]) : [];
  const prompt = list.find((m) => typeof m.prompt === 'string' && m.prompt.trim() !== '')?.prompt as string | undefined;
  const answer = [...list].reverse().find((m) => typeof m.chatTitle === 'string' || typeof m.promptResponse === 'string');
  const title = typeof answer?.chatTitle === 'string' ? answer.chatTitle : prompt === undefined ? null : clip(prompt.trim(), 60);
  const response = typeof answer?.promptResponse === 'string' && answer.promptResponse.trim() !== '' ? clip(answer.promptResponse.trim(), 140) : null;
  return { title, summary: response };
}

export function saveDocChats(ctx: RequestContext, doc: DocRecord, chats: ChatInput[]): void {
  for (const input of chats) {
    const time = now();
    const messages = input.messages ?? [];
    const existing = input.id == null ? undefined : ctx.store.chats.get(input.id);
    if (existing !== undefined && existing.docId === doc.id) {
      ctx.store.chats.update(existing.id, { messages, ...describe(messages), modified: time });
    } else {
      ctx.store.chats.insert({
        id: newId('chat'), docId: doc.id, userId: ctx.actor.userId, messages, ...describe(messages), created: time, modified: time,
      });
    }
  }
}

export function editableChat(ctx: RequestContext, id: string): ChatRecord {
  const chat = ctx.store.chats.get(id);
  if (chat === undefined) fail(NODE_NOT_FOUND);
  const doc = readableDoc(ctx, chat.docId);
  if (!canEditDoc(ctx.store, ctx.actor, doc)) fail(NOT_ALLOWED);
  return chat;
}

export const chatMutations = {
  deleteChat: (_: unknown, args: { input: { id: string }[] }, ctx: RequestContext) =>
    args.input.map((input) => {
      const chat = editableChat(ctx, input.id);
      ctx.store.chats.remove(chat.id);
      return chat;
    }),
};
