"use client";

// The assistant's conversation: sending, the live answer, follow-up answers and keeping the chat.
import { useAtomValue } from "jotai";
import { useCallback, useEffect, useRef, useState } from "react";
import { ulid } from "ulid";
import { deviceIdAtom } from "@/data";
import { EnvironmentConfig } from "@/settings/environment";
import {
  answersPrompt,
  appendToAnswer,
  ATTACHMENTS_ONLY_PROMPT,
  bodyMessages,
  buildPromptText,
  ERROR_REPLY,
  isWorthKeeping,
  knownComponents,
  previousContentFor,
  proposalOf,
  reduceAttachments,
  toPersistable,
  type ChatAttachment,
  type ChatMessage,
  type Proposal,
} from "./chatModel";
import { ChatStreams } from "./chatStream";

export interface ChatSessionOptions {
  docId: string | null;
  projectId: string | null;
  currentContentRef: { readonly current: string | null };
  onChange?: (proposal: Proposal) => void;
  onAssistantPromptStart?: () => void | Promise<unknown>;
  onChatMessagesChange?: (messages: ChatMessage[], meta: { activeChatId: string | null }) => Promise<{ id: string | null } | null | undefined>;
  onGenerationStateChange?: (generating: boolean) => void;
  onSpend: () => void;
}

export interface SendRequest {
  prompt: string;
  components: string[];
  attachments: ChatAttachment[];
  editingId: string | null;
}

export function useChatSession(options: ChatSessionOptions) {
  const latest = useRef(options);
  latest.current = options;
  const deviceId = useAtomValue(deviceIdAtom);
  const deviceIdRef = useRef(deviceId);
  deviceIdRef.current = deviceId;

  const [messages, setMessagesState] = useState<ChatMessage[]>([]);
  const messagesRef = useRef(messages);
  const setMessages = useCallback((change: (current: ChatMessage[]) => ChatMessage[]) => {
    messagesRef.current = change(messagesRef.current);
    setMessagesState(messagesRef.current);
  }, []);
  const [generating, setGeneratingState] = useState(false);
  const generatingRef = useRef(false);
  const setGenerating = useCallback((flag: boolean) => {
    generatingRef.current = flag;
    setGeneratingState(flag);
    latest.current.onGenerationStateChange?.(flag);
  }, []);
  const [activeChatId, setActiveChatId] = useState<string | null>(null);
  const activeChatIdRef = useRef(activeChatId);
  activeChatIdRef.current = activeChatId;
  const kept = useRef<string | null>(null);
  const keepSeq = useRef(0);
  const latestAnswerId = useRef<string | null>(null);
  const proposed = useRef<string | null>(null);
  const streams = useRef(new ChatStreams()).current;
  /** Counts requests and stops, so that a request stopped before its stream opened never opens one. */
  const requestSeq = useRef(0);
  useEffect(() => () => streams.close(), [streams]);

  const updateAnswer = useCallback((id: string, change: (message: ChatMessage) => ChatMessage) => setMessages((current) => current.map((message) => (message.id === id ? change(message) : message))), [setMessages]);

  const send = useCallback(
    async ({ prompt, components, attachments, editingId }: SendRequest): Promise<boolean> => {
      if (generatingRef.current) return false;
      const plain = prompt.trim() === "" && attachments.length > 0 ? ATTACHMENTS_ONLY_PROMPT : prompt.trim();
      if (plain === "") return false;
      setGenerating(true);
      const request = ++requestSeq.current;
      try {
        await latest.current.onAssistantPromptStart?.();
      } catch {
        // The request goes out with the text as it stands even when the save before it failed.
      }
      // Stopped (or cleared) while the save before the request ran: nothing is sent.
      if (request !== requestSeq.current) return false;
      const current = latest.current.currentContentRef.current;
      const all = messagesRef.current;
      const editedAt = editingId === null ? -1 : all.findIndex((message) => message.id === editingId);
      const base = editedAt >= 0 ? all.slice(0, editedAt) : all;
      const user: ChatMessage = { id: ulid(), prompt: plain, components, attachments };
      const answerId = ulid();
      const answer: ChatMessage = { id: answerId, previousMDXContent: previousContentFor(base, current), promptResponse: "" };
      const list = [...base, user, answer];
      latestAnswerId.current = answerId;
      setMessages(() => list);
      latest.current.onSpend();
      const text = buildPromptText({ base, prompt: plain, editing: editedAt >= 0, currentText: current ?? "" });
      const body = {
        prompt: text,
        docId: latest.current.docId,
        projectId: latest.current.projectId,
        attachments: reduceAttachments(attachments),
        components: knownComponents(components),
        messages: bodyMessages(list),
      };
      streams.start(EnvironmentConfig.chatEndpoint, deviceIdRef.current, body, {
        onDelta: (delta) => updateAnswer(answerId, (message) => appendToAnswer(message, delta)),
        onDone: () => setGenerating(false),
        onError: () => {
          setGenerating(false);
          setMessages((messages) => [...messages, { id: ulid(), promptResponse: ERROR_REPLY, isError: true }]);
        },
      });
      return true;
    },
    [setGenerating, setMessages, streams, updateAnswer],
  );

  const stop = useCallback(() => {
    requestSeq.current++;
    streams.close();
    setGenerating(false);
  }, [streams, setGenerating]);

  /** An answer to a follow-up question of the most recent answer that has questions; the last one sends them all. */
  const answerQuestion = useCallback(
    (answer: string, request: Omit<SendRequest, "prompt" | "editingId">) => {
      const target = [...messagesRef.current].reverse().find((message) => (message.questions?.length ?? 0) > 0);
      if (!target?.questions) return;
      const index = target.currentQuestionIndex ?? 0;
      const answers = [...(target.questionAnswers ?? [])];
      answers[index] = answer;
      const last = index >= target.questions.length - 1;
      updateAnswer(target.id, (message) => ({ ...message, questionAnswers: answers, currentQuestionIndex: Math.min(index + 1, target.questions!.length - 1) }));
      if (last) void send({ ...request, prompt: answersPrompt(target.questions, answers), editingId: null });
    },
    [send, updateAnswer],
  );

  const moveQuestion = useCallback(
    (step: number) => {
      const target = [...messagesRef.current].reverse().find((message) => (message.questions?.length ?? 0) > 0);
      if (!target?.questions) return;
      const index = Math.max(0, Math.min(target.questions.length - 1, (target.currentQuestionIndex ?? 0) + step));
      updateAnswer(target.id, (message) => ({ ...message, currentQuestionIndex: index }));
    },
    [updateAnswer],
  );

  // The latest answer's content goes to the screen each time it changes.
  useEffect(() => {
    const last = messages[messages.length - 1];
    if (!last || last.id !== latestAnswerId.current) return;
    const proposal = proposalOf(last, latest.current.currentContentRef.current);
    if (!proposal) return;
    const signature = JSON.stringify(proposal);
    if (signature === proposed.current) return;
    proposed.current = signature;
    latest.current.onChange?.(proposal);
  }, [messages]);

  // A chat worth keeping goes to the screen whenever it changes while nothing is being written.
  useEffect(() => {
    if (generating) return;
    const persistable = toPersistable(messages);
    if (!isWorthKeeping(persistable)) return;
    const json = JSON.stringify(persistable);
    if (json === kept.current || !latest.current.onChatMessagesChange) return;
    kept.current = json;
    const seq = ++keepSeq.current;
    latest.current.onChatMessagesChange(persistable, { activeChatId: activeChatIdRef.current }).then(
      (result) => {
        if (seq === keepSeq.current && result?.id) setActiveChatId(result.id);
      },
      () => {
        if (kept.current === json) kept.current = null;
      },
    );
  }, [messages, generating]);

  const clear = useCallback(() => {
    requestSeq.current++;
    streams.close();
    setGenerating(false);
    keepSeq.current++;
    kept.current = null;
    latestAnswerId.current = null;
    proposed.current = null;
    setActiveChatId(null);
    setMessages(() => []);
  }, [streams, setGenerating, setMessages]);

  const load = useCallback(
    (chatId: string, chatMessages: ChatMessage[]) => {
      requestSeq.current++;
      streams.close();
      setGenerating(false);
      keepSeq.current++;
      kept.current = JSON.stringify(toPersistable(chatMessages));
      latestAnswerId.current = null;
      setActiveChatId(chatId);
      setMessages(() => chatMessages);
    },
    [streams, setGenerating, setMessages],
  );

  /** The kept form of the chat as it stands, for a save the screen makes now; empty when not worth keeping. */
  const pendingMessages = useCallback(() => {
    const persistable = toPersistable(messagesRef.current);
    return isWorthKeeping(persistable) ? persistable : [];
  }, []);

  /** Keeps the current chat without changing the active chat id (before a new chat replaces it). */
  const keepNow = useCallback(() => {
    const persistable = pendingMessages();
    if (persistable.length > 0) {
      // A failed save shows "Save failed" and is tried again by itself with the chat handed over here.
      void latest.current.onChatMessagesChange?.(persistable, { activeChatId: activeChatIdRef.current }).catch(() => undefined);
    }
  }, [pendingMessages]);

  return { messages, generating, activeChatId, send, stop, answerQuestion, moveQuestion, clear, load, pendingMessages, keepNow };
}
