"use client";

import { useCallback, useRef, useState } from "react";
import { Alert } from "@/feedback/Alert";
import { __ } from "@/i18n";
import { closeReview as closing, type ProposalReview } from "@/screens/assistant/proposalReview";
import type { DocFormValues } from "./docFormModel";
import { pageName, writeText } from "./docFormText";

interface ReviewOptions {
  activeId: string;
  valuesRef: { current: DocFormValues };
  setValues: (change: (current: DocFormValues) => DocFormValues) => void;
  flushHeldEdit: () => void;
  textOf: (pageId: string) => string;
  rename: (name: string) => void;
  saveDocument: (intent: "autosave", options: { force: boolean }) => Promise<boolean>;
  handOverChat: (chatId: string | null, messages: unknown[]) => void;
  chatId: () => string | null;
}

/** The assistant's proposals for the active page, reviewed before they go in, and the calls it makes to the form. */
export function useAssistantReview({ activeId, valuesRef, setValues, flushHeldEdit, textOf, rename, saveDocument, handOverChat, chatId }: ReviewOptions) {
  const [review, setReview] = useState<ProposalReview | null>(null);
  const [generating, setGenerating] = useState(false);
  const openReview = ({ text, name }: { text: string; name?: string | null }) => {
    const baseline = textOf(activeId);
    const proposedName = name && name !== pageName(valuesRef.current, activeId) ? name : undefined;
    if (text === baseline && !proposedName) return false;
    flushHeldEdit();
    setReview({ pageId: activeId, baseline, final: text, ...(proposedName ? { name: proposedName } : {}) });
    return true;
  };
  const closeReview = (apply: boolean) => {
    if (!review) return;
    const closed = closing(review, textOf(review.pageId), apply);
    if ("problem" in closed) return Alert.alert(__("The proposal cannot be applied"), __("The text changed after the assistant made this proposal. Discard it and ask again."));
    const { text, name } = closed;
    if (text !== null) setValues((current) => writeText(current, review.pageId, text));
    if (name) rename(name);
    setReview(null);
  };
  const saveForAssistant = () => saveDocument("autosave", { force: true });
  const keepChat = async (id: string | null, messages: unknown[]) => {
    handOverChat(id, messages);
    await saveDocument("autosave", { force: true });
    return chatId();
  };
  // The context hands out stable functions that reach the screen's latest state.
  const handlers = useRef({ openReview, keepChat, activeText: () => textOf(activeId), saveForAssistant });
  handlers.current = { openReview, keepChat, activeText: () => textOf(activeId), saveForAssistant };
  const activeText = useCallback(() => handlers.current.activeText(), []);
  const stableSave = useCallback(() => handlers.current.saveForAssistant(), []);
  const stableOpenReview = useCallback((proposal: { text: string; name?: string | null }) => handlers.current.openReview(proposal), []);
  const stableKeepChat = useCallback((id: string | null, messages: unknown[]) => handlers.current.keepChat(id, messages), []);
  const lockedReason = review ? __("Apply or discard the AI proposal before changing pages.") : generating ? __("Page changes are unavailable while the assistant is working.") : null;
  return { review, closeReview, setGenerating, lockedReason, openReview: stableOpenReview, keepChat: stableKeepChat, activeText, saveForAssistant: stableSave };
}
