"use client";

// The assistant as the doc editor hosts it: the screen's document, text, review and saves.
import { useMemo } from "react";
import { useDocFormContext } from "@/screens/doc-editor/DocFormContext";
import { AIAssistant } from "./AIAssistant";

export function AssistantPanel() {
  const { effectiveDocId, values, activeText, openReview, setGenerating, keepChat, saveForAssistant, assistantActive } = useDocFormContext();
  const currentContentRef = useMemo(
    () => ({
      get current() {
        return activeText();
      },
    }),
    [activeText],
  );
  return (
    <AIAssistant
      docId={effectiveDocId}
      projectId={values.projectId ?? null}
      currentContentRef={currentContentRef}
      isActive={assistantActive}
      onAssistantPromptStart={saveForAssistant}
      onChange={(proposal) => {
        if (!proposal.isPartial) openReview({ text: proposal.content, name: proposal.name });
      }}
      onViewContent={(proposal) => openReview({ text: proposal.content, name: proposal.name })}
      onGenerationStateChange={setGenerating}
      onChatMessagesChange={async (messages, { activeChatId }) => ({ id: await keepChat(activeChatId, messages) })}
    />
  );
}
