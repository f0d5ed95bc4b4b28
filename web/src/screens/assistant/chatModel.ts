// The assistant's message list: what is kept with the document, what is sent, and how an answer grows.
import { getComponentCatalogEntry } from "@/editor/picker/componentCategories";
import { applyDeltas, type Delta } from "./deltaEngine";

export interface ChatAttachment {
  id: string;
  kind: string;
  mimeType: string;
  name: string;
  size: number;
  uri: string;
  width?: number | null;
  height?: number | null;
  localUri?: string | null;
}

export interface ChatQuestion {
  text: string;
  options?: string[];
  placeholder?: string;
}

export interface ChatMessage {
  id: string;
  prompt?: string;
  components?: string[] | null;
  attachments?: ChatAttachment[] | null;
  promptResponse?: string;
  thought?: string;
  previousMDXContent?: string | null;
  mdxContent?: string;
  deltas?: Delta[] | null;
  mdxSummary?: string;
  docName?: string;
  status?: string;
  isPartial?: boolean;
  questions?: ChatQuestion[];
  currentQuestionIndex?: number;
  questionAnswers?: string[];
  chatTitle?: string;
  isError?: boolean;
  [key: string]: unknown;
}

export interface ChatStreamDelta {
  content?: string;
  thought?: string;
  metadata?: Record<string, unknown>;
}

export interface Proposal {
  content: string;
  isPartial?: true;
  previousContent: string | null;
  name?: string;
  deltas: Delta[] | null;
}

export const ERROR_REPLY = "Sorry, there was an error generating the response. Please try again.";
export const ATTACHMENTS_ONLY_PROMPT = "Use the attached files as context and help with them.";
const HISTORY_SIZE = 10;

export const isUserMessage = (message: ChatMessage) => typeof message.prompt === "string" && !message.isError;
export const hasContent = (message: ChatMessage) => typeof message.mdxContent === "string";
const hasText = (message: ChatMessage) => (message.promptResponse ?? "").trim() !== "";
const isEmptyAnswer = (message: ChatMessage | undefined) => !!message && !isUserMessage(message) && !message.isError && !hasText(message) && !hasContent(message);

/** Without failed exchanges: error messages and whatever led to them without an answer worth keeping. */
function dropFailedExchanges(messages: readonly ChatMessage[]): ChatMessage[] {
  const kept: ChatMessage[] = [];
  for (let i = 0; i < messages.length; i++) {
    const message = messages[i];
    const next = messages[i + 1];
    if (message.isError) continue;
    if (isUserMessage(message) && isEmptyAnswer(next) && messages[i + 2]?.isError) {
      i += 2;
      continue;
    }
    if ((isEmptyAnswer(message) || isUserMessage(message)) && next?.isError) {
      i += 1;
      continue;
    }
    kept.push(message);
  }
  return kept;
}

export const knownComponents = (components: readonly string[] | null | undefined): string[] | null => {
  const known = (components ?? []).filter((name) => getComponentCatalogEntry(name) !== null);
  return known.length > 0 ? known : null;
};

export function reduceAttachments(attachments: readonly ChatAttachment[] | null | undefined): Omit<ChatAttachment, "localUri">[] | null {
  if (!attachments || attachments.length === 0) return null;
  return attachments.map(({ id, kind, mimeType, name, size, uri, width, height }) => ({ id, kind, mimeType, name, size, uri, width, height }));
}

const PLAIN_KEYS = ["chatTitle", "currentQuestionIndex", "docName", "id", "isError", "isPartial", "mdxContent", "mdxSummary", "previousMDXContent", "prompt", "promptResponse", "questionAnswers", "questions", "status", "thought"] as const;

/** The list as kept with the document: failed exchanges dropped, each message reduced to the known keys. */
export function toPersistable(messages: readonly ChatMessage[]): ChatMessage[] {
  return dropFailedExchanges(messages).map((message) => {
    const kept: Record<string, unknown> = {};
    if (message.attachments !== undefined) kept.attachments = reduceAttachments(message.attachments);
    if (message.components !== undefined) kept.components = knownComponents(message.components);
    if (message.deltas !== undefined) kept.deltas = message.deltas && message.deltas.length > 0 ? message.deltas : null;
    for (const key of PLAIN_KEYS) if (message[key] !== undefined) kept[key] = message[key];
    return kept as unknown as ChatMessage;
  });
}

export const isWorthKeeping = (messages: readonly ChatMessage[]) => messages.some((message) => !isUserMessage(message) && !message.isError && (hasText(message) || hasContent(message)));

export interface PromptInput {
  base: readonly ChatMessage[];
  prompt: string;
  editing: boolean;
  currentText: string;
}

/** The prompt sent: the last good messages as a transcript, then the author's part. */
export function buildPromptText({ base, prompt, editing, currentText }: PromptInput): string {
  const recent = dropFailedExchanges(base).slice(-HISTORY_SIZE);
  const history = recent
    .map((message) => (isUserMessage(message) ? `user: ${message.prompt}` : hasText(message) ? `assistant: ${message.promptResponse!.trim()}` : null))
    .filter((line): line is string => line !== null)
    .join("\n\n");
  const authorPart =
    editing && recent.some(hasContent)
      ? `\n\nI want to update the content I created. ${prompt}`
      : !editing && currentText !== ""
        ? `${prompt}\n\n<existing_content>\n${currentText}\n</existing_content>`
        : prompt;
  return history === "" ? authorPart : `${history}\n\nuser: ${authorPart}`;
}

/** Each message as the service reads it. */
export const bodyMessages = (messages: readonly ChatMessage[]) =>
  messages.map((message) => ({
    prompt: message.prompt,
    promptResponse: message.promptResponse,
    mdxContent: message.mdxContent,
    components: knownComponents(message.components),
    attachments: reduceAttachments(message.attachments),
  }));

/** The answer's text the edits of a new request apply to. */
export function previousContentFor(base: readonly ChatMessage[], currentText: string | null): string | null {
  if (currentText !== null) return currentText === "" ? null : currentText;
  const last = [...base].reverse().find((message) => !isUserMessage(message) && hasContent(message));
  return last?.mdxContent ?? null;
}

const KNOWN_METADATA = new Set(["status", "docName", "isPartial", "questions", "deltas", "mdxContent", "summary"]);

/** One event's texts and metadata added to the answer. */
export function appendToAnswer(message: ChatMessage, delta: ChatStreamDelta): ChatMessage {
  const next: ChatMessage = { ...message };
  if (typeof delta.content === "string") next.promptResponse = (next.promptResponse ?? "") + delta.content;
  if (typeof delta.thought === "string") next.thought = (next.thought ?? "") + delta.thought;
  const metadata = delta.metadata;
  if (!metadata || typeof metadata !== "object") return next;
  if (typeof metadata.status === "string") next.status = metadata.status;
  if (typeof metadata.docName === "string") next.docName = metadata.docName;
  next.isPartial = typeof metadata.isPartial === "boolean" ? metadata.isPartial : false;
  if (Array.isArray(metadata.questions)) {
    next.questions = metadata.questions as ChatQuestion[];
    next.currentQuestionIndex = 0;
    next.questionAnswers = [];
  }
  const deltas = Array.isArray(metadata.deltas) ? (metadata.deltas as Delta[]) : null;
  if (deltas) {
    const applied = applyDeltas(next.previousMDXContent ?? "", deltas);
    if (applied.success || applied.partialSuccess) {
      next.mdxContent = applied.content;
      next.deltas = deltas;
    }
  } else if (typeof metadata.mdxContent === "string") {
    next.mdxContent = metadata.mdxContent;
  }
  if ((hasContent(next) || deltas) && next.mdxSummary === undefined) {
    const summary = typeof metadata.summary === "string" ? metadata.summary : next.docName;
    if (summary !== undefined) next.mdxSummary = summary;
  }
  for (const [key, value] of Object.entries(metadata)) if (!KNOWN_METADATA.has(key) && !(key in next)) next[key] = value;
  return next;
}

export function proposalOf(answer: ChatMessage, currentText: string | null): Proposal | null {
  if (!hasContent(answer)) return null;
  return {
    content: answer.mdxContent!,
    ...(answer.isPartial ? { isPartial: true as const } : {}),
    previousContent: "previousMDXContent" in answer ? (answer.previousMDXContent ?? null) : currentText,
    ...(answer.docName !== undefined ? { name: answer.docName } : {}),
    deltas: answer.deltas ?? null,
  };
}

/** The questions with their answers, as the prompt of the request that follows them. */
export const answersPrompt = (questions: readonly ChatQuestion[], answers: readonly string[]) => questions.map((question, index) => `${question.text}\n${answers[index] ?? ""}`).join("\n\n");

/** Added and removed characters of an answer's edits. */
export function deltaSizes(deltas: readonly Delta[] | null | undefined): { added: number; removed: number } {
  return (deltas ?? []).reduce((sum, delta) => ({ added: sum.added + (delta.content ?? "").length, removed: sum.removed + (delta.target ?? "").length }), { added: 0, removed: 0 });
}
