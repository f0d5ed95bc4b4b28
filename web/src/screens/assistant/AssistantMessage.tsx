"use client";

// One message of the conversation: the author's request, or the assistant's answer with its thought, its
// follow-up questions and the button that opens its content.
import { ChevronDown, ChevronRight, Pencil } from "lucide-react";
import { useState } from "react";
import { Input, SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { getComponentCatalogEntry } from "@/editor/picker/componentCategories";
import { componentDisplayName } from "@/editor/picker/componentCategories";
import { __ } from "@/i18n";
import { AttachmentChip } from "./AttachmentChip";
import { deltaSizes, hasContent, type ChatMessage, type ChatQuestion } from "./chatModel";

export function ComponentChip({ name, onRemove }: { name: string; onRemove?: () => void }) {
  const Icon = getComponentCatalogEntry(name)?.icon;
  return (
    <XStack testID={`AIAssistant.Component.${name}`} alignItems="center" gap="$1.5" paddingHorizontal="$2" paddingVertical="$1" borderRadius="$10" backgroundColor="$color3">
      {Icon ? <Icon size={14} /> : null}
      <SizableText size="$2">{componentDisplayName(name)}</SizableText>
      {onRemove ? (
        <Button size="$1" circular chromeless aria-label={__("Remove")} onPress={onRemove}>
          ×
        </Button>
      ) : null}
    </XStack>
  );
}

function ThoughtView({ thought, streaming }: { thought: string; streaming: boolean }) {
  const [open, setOpen] = useState(false);
  if (streaming) {
    return (
      <YStack gap="$1" testID="AIAssistant.Thought">
        <SizableText size="$2" fontWeight="600" color="$color10">
          {__("Thinking...")}
        </SizableText>
        <SizableText size="$2" color="$color10">
          {thought}
        </SizableText>
      </YStack>
    );
  }
  return (
    <YStack gap="$1" testID="AIAssistant.Thought">
      <Button
        size="$2"
        chromeless
        alignSelf="flex-start"
        icon={open ? <ChevronDown size={14} /> : <ChevronRight size={14} />}
        aria-label={open ? __("Collapse thought process") : __("Expand thought process")}
        onPress={() => setOpen((value) => !value)}
      >
        {__("Thought process")}
      </Button>
      {open ? (
        <SizableText size="$2" color="$color10">
          {thought}
        </SizableText>
      ) : null}
    </YStack>
  );
}

interface FollowupCardProps {
  questions: ChatQuestion[];
  index: number;
  answers: string[];
  disabled: boolean;
  onAnswer: (answer: string) => void;
  onMove: (step: number) => void;
}

function FollowupCard({ questions, index, answers, disabled, onAnswer, onMove }: FollowupCardProps) {
  const question = questions[index];
  const [draft, setDraft] = useState(answers[index] ?? "");
  if (!question) return null;
  const answered = (answers[index] ?? "") !== "";
  return (
    <YStack testID="AIAssistant.FollowupCard" gap="$2" padding="$3" borderRadius="$4" borderWidth={1} borderColor="$borderColor" backgroundColor="$background">
      {questions.length > 1 ? (
        <SizableText size="$1" color="$color10">
          {`${index + 1}/${questions.length}`}
        </SizableText>
      ) : null}
      <SizableText size="$3" fontWeight="600">
        {question.text}
      </SizableText>
      {question.options && question.options.length > 0 ? (
        <XStack flexWrap="wrap" gap="$2">
          {question.options.map((option, optionIndex) => (
            <Button
              key={option}
              testID={`AIAssistant.Option.${index}.${optionIndex}`}
              size="$2"
              disabled={disabled}
              aria-checked={answers[index] === option}
              role="radio"
              theme={answers[index] === option ? "blue" : undefined}
              onPress={() => onAnswer(option)}
            >
              {option}
            </Button>
          ))}
        </XStack>
      ) : (
        <XStack gap="$2" key={index}>
          <Input testID="AIAssistant.FollowupInput" flex={1} size="$3" value={draft} placeholder={question.placeholder ?? __("Type your answer")} onChangeText={setDraft} onSubmitEditing={() => draft.trim() && onAnswer(draft.trim())} />
          <Button size="$3" disabled={disabled || draft.trim() === ""} onPress={() => onAnswer(draft.trim())}>
            {__("Submit")}
          </Button>
        </XStack>
      )}
      {questions.length > 1 ? (
        <XStack justifyContent="space-between">
          <Button size="$2" chromeless disabled={index === 0} onPress={() => onMove(-1)}>
            {__("Back")}
          </Button>
          {answered && index < questions.length - 1 ? (
            <Button size="$2" chromeless onPress={() => onMove(1)}>
              {__("Next")}
            </Button>
          ) : null}
        </XStack>
      ) : null}
    </YStack>
  );
}

export interface AssistantMessageProps {
  message: ChatMessage;
  streaming: boolean;
  superseded: boolean;
  faded: boolean;
  followupActive: boolean;
  generating: boolean;
  onEdit?: () => void;
  onView: () => void;
  onAnswer: (answer: string) => void;
  onMove: (step: number) => void;
}

export function AssistantMessage({ message, streaming, superseded, faded, followupActive, generating, onEdit, onView, onAnswer, onMove }: AssistantMessageProps) {
  if (typeof message.prompt === "string" && !message.isError) {
    return (
      <YStack testID="AIAssistant.Message.User" alignSelf="flex-end" width="82%" gap="$1.5" opacity={faded ? 0.45 : 1}>
        <XStack alignItems="flex-start" gap="$1" justifyContent="flex-end">
          <YStack flexShrink={1} padding="$2.5" borderRadius="$4" backgroundColor="$color4">
            <SizableText size="$3">{message.prompt}</SizableText>
          </YStack>
          {onEdit ? <Button testID="AIAssistant.Message.Edit" size="$2" circular chromeless aria-label={__("Edit message")} icon={<Pencil size={14} />} disabled={generating} onPress={onEdit} /> : null}
        </XStack>
        {(message.components?.length ?? 0) > 0 || (message.attachments?.length ?? 0) > 0 ? (
          <XStack flexWrap="wrap" gap="$1.5" justifyContent="flex-end">
            {message.components?.map((name) => <ComponentChip key={name} name={name} />)}
            {message.attachments?.map((attachment) => (
              <AttachmentChip key={attachment.id} name={attachment.name} mimeType={attachment.mimeType} attachment={attachment} />
            ))}
          </XStack>
        ) : null}
      </YStack>
    );
  }
  const content = hasContent(message);
  const shown = message.mdxSummary ?? (!message.questions?.length && !content ? message.promptResponse : undefined);
  const nothingYet = !shown && !content && !message.questions?.length && !message.isError;
  const sizes = deltaSizes(message.deltas);
  return (
    <YStack testID={message.isError ? "AIAssistant.Message.Error" : "AIAssistant.Message.Answer"} alignSelf="flex-start" width="95%" gap="$2" opacity={faded ? 0.45 : 1}>
      {message.thought ? <ThoughtView thought={message.thought} streaming={streaming} /> : null}
      {nothingYet && streaming ? (
        <SizableText testID="AIAssistant.Shimmer" size="$3" color="$color10" className="assistant-shimmer">
          {message.thought ? __("Writing") : __("Thinking")}
        </SizableText>
      ) : null}
      {shown ? (
        <SizableText testID="AIAssistant.Message.Text" size="$3" color={message.isError ? "$red10" : undefined}>
          {shown}
          {superseded ? ` ${__("(updated below)")}` : ""}
        </SizableText>
      ) : null}
      {message.questions?.length && followupActive ? (
        <FollowupCard questions={message.questions} index={message.currentQuestionIndex ?? 0} answers={message.questionAnswers ?? []} disabled={generating} onAnswer={onAnswer} onMove={onMove} />
      ) : null}
      {content && !message.isPartial ? (
        <Button testID="AIAssistant.Message.View" size="$3" alignSelf="flex-start" onPress={onView}>
          {message.previousMDXContent ? (
            <XStack gap="$2" alignItems="center">
              <SizableText size="$3">{__("View Changes")}</SizableText>
              {message.deltas ? (
                <>
                  <SizableText size="$2" color="$green10">{`+${sizes.added}`}</SizableText>
                  <SizableText size="$2" color="$red10">{`-${sizes.removed}`}</SizableText>
                </>
              ) : null}
            </XStack>
          ) : (
            __("View Content")
          )}
        </Button>
      ) : null}
    </YStack>
  );
}
