"use client";

import { SizableText, XStack, YStack } from "tamagui";
import { Alert } from "@/feedback/Alert";
import { __ } from "@/i18n/localisation";
import { simpleDate } from "@/i18n/simpleDate";
import { SwipeableItem } from "@/ui/overlays/SwipeableItem";
import type { AnswerInteractions } from "./answerInteractions";
import { contentObject, OPTIMISTIC_SUFFIX, type StoredInteraction } from "./interactionContent";
import { InteractionRecordTitle, type RecordSource } from "./InteractionRecord";

function confirmDelete(answers: AnswerInteractions, id: string) {
  Alert.alert(__("Delete Interaction?"), __("Are you sure you want to delete this interaction?"), [
    { text: __("Cancel"), style: "cancel" },
    { text: __("Delete"), style: "destructive", onPress: () => void answers.remove(id) },
  ]);
}

// The actions button of a row: 32 wide, 12 from the row's right edge.
const ACTIONS_BUTTON_ROOM = 48;

/** A stored answer as the reader reads it; by default its JSON. */
export type DescribeAnswer = (answer: unknown) => string;

const answerJson: DescribeAnswer = (answer) => JSON.stringify(answer ?? null);

function AnswerRow({
  interaction,
  source,
  answers,
  describeAnswer,
}: {
  interaction: StoredInteraction;
  source: RecordSource;
  answers: AnswerInteractions;
  describeAnswer: DescribeAnswer;
}) {
  const answer = source === "question" ? contentObject(interaction.content)?.answer : undefined;
  const pending = interaction.id.endsWith(OPTIMISTIC_SUFFIX);
  return (
    <SwipeableItem
      testID={`AnswerInteraction.${pending ? "pending" : interaction.id}`}
      paddingVertical="$2"
      rightButtons={
        pending
          ? []
          : [{ title: __("Delete"), action: { title: __("Delete Interaction"), systemIcon: "trash", destructive: true, onPress: () => confirmDelete(answers, interaction.id) } }]
      }
    >
      {/* The row's actions button shows at its right end under the pointer; the date stays clear of it. */}
      <XStack gap="$3" alignItems="center" paddingRight={pending ? 0 : ACTIONS_BUTTON_ROOM}>
        <YStack flex={1} gap="$1">
          <InteractionRecordTitle content={interaction.content} source={source} />
          {source === "question" ? (
            <SizableText size="$2" color="$color11">
              {`${__("Your answer")}: ${describeAnswer(answer)}`}
            </SizableText>
          ) : null}
        </YStack>
        {interaction.created ? (
          <SizableText size="$2" color="$color10">
            {simpleDate(interaction.created)}
          </SizableText>
        ) : null}
      </XStack>
    </SwipeableItem>
  );
}

/** Every stored answer of the block, below it, each with its delete action. */
export function AnswerInteractionList({
  answers,
  source,
  describeAnswer = answerJson,
}: {
  answers: AnswerInteractions;
  source: RecordSource;
  describeAnswer?: DescribeAnswer;
}) {
  if (answers.interactions.length === 0) return null;
  return (
    <YStack testID="AnswerInteractionList" borderTopWidth={1} borderColor="$borderColor" paddingTop="$2">
      {answers.interactions.map((interaction) => (
        <AnswerRow key={interaction.id} interaction={interaction} source={source} answers={answers} describeAnswer={describeAnswer} />
      ))}
    </YStack>
  );
}
