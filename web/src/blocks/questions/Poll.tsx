"use client";

import { useEffect, useState } from "react";
import { SizableText, Theme, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { AnswerInteractionList } from "@/blocks/answers/AnswerInteractionList";
import { useAnswerInteractions } from "@/blocks/answers/answerInteractions";
import { OPTIMISTIC_SUFFIX } from "@/blocks/answers/interactionContent";
import { useSubmitFieldRegistration } from "@/documents/form/fieldRegistration";
import { expandLineBreaks } from "@/documents/mdx/lineBreaks";
import { MdxText } from "@/documents/runtime/MdxText";
import { __ } from "@/i18n/localisation";
import { countsOfVote, pollShares, storedVoteIndex } from "./pollShares";

export interface PollProps {
  id?: string;
  prompt?: string;
  options?: unknown;
  required?: boolean;
  disabled?: boolean;
}

const textsOf = (value: unknown): string[] => (Array.isArray(value) ? value.map((item) => String(item ?? "")) : []);

function Results({ options, counts, chosen, onClear, disabled }: { options: string[]; counts: number[]; chosen: number | null; onClear: () => void; disabled: boolean }) {
  const { shares, total } = pollShares(counts);
  return (
    <YStack gap="$2">
      {options.map((option, position) => (
        <YStack key={position} position="relative" borderRadius="$3" overflow="hidden" borderWidth={1} borderColor={position === chosen ? "$blue9" : "$borderColor"} testID={`Poll.Result.${position}`}>
          <YStack position="absolute" top={0} bottom={0} left={0} width={`${shares[position].percent}%`} backgroundColor={position === chosen ? "$blue5" : "$color4"} />
          <XStack position="relative" padding="$2.5" gap="$3" alignItems="center">
            <YStack flex={1}>
              <MdxText simpleText>{option}</MdxText>
            </YStack>
            <SizableText size="$3" fontWeight="600" testID={`Poll.Share.${position}`}>
              {`${shares[position].percent}% (${shares[position].count})`}
            </SizableText>
          </XStack>
        </YStack>
      ))}
      <XStack alignItems="center" justifyContent="space-between">
        <SizableText size="$3" color="$color11" testID="Poll.Total">
          {`${__("Total votes: ")}${total}`}
        </SizableText>
        <Theme name="red">
          <Button size="$2" testID="Poll.Clear" disabled={disabled} onPress={onClear}>
            {__("Clear Vote")}
          </Button>
        </Theme>
      </XStack>
    </YStack>
  );
}

/** A single-choice vote; the counts it shows are the reader's own vote. */
export function Poll(props: PollProps) {
  const { id, prompt, required = false } = props;
  const options = textsOf(props.options);
  const answers = useAnswerInteractions("Poll", { id, prompt });
  const disabled = props.disabled === true || answers.preview;
  const last = answers.lastAnswer;
  const storedIndex = last ? storedVoteIndex(last.content) : null;
  const optionValue = (index: number) => options[index] ?? index;
  const field = useSubmitFieldRegistration({ name: answers.componentId, id, label: prompt, required, initialValue: storedIndex === null ? null : optionValue(storedIndex) });
  const [vote, setVote] = useState<number | null>(null);
  const { updateValue } = field;
  const chosen = storedIndex ?? vote;
  const voted = chosen !== null;

  useEffect(() => {
    if (storedIndex !== null) setVote(storedIndex);
  }, [storedIndex]);

  const press = (index: number) => {
    if (disabled || voted) return;
    setVote(index);
    updateValue(optionValue(index));
    void answers.submit({ index }).then((saved) => {
      if (saved) return;
      setVote(null);
      updateValue(null);
    });
  };
  const clear = () => {
    setVote(null);
    updateValue(null);
    if (last) void answers.remove(last.id);
  };

  return (
    <YStack gap="$3" marginVertical="$3" padding="$4" borderRadius="$4" borderWidth={1} borderColor="$borderColor" testID={`Poll.${answers.componentId ?? "unnamed"}`}>
      {prompt ? <MdxText>{expandLineBreaks(prompt)}</MdxText> : null}
      {voted ? (
        <Results options={options} counts={countsOfVote(options.length, chosen)} chosen={chosen} onClear={clear} disabled={disabled || (last?.id.endsWith(OPTIMISTIC_SUFFIX) ?? false)} />
      ) : (
        <YStack gap="$2">
          {options.map((option, position) => (
            <Button key={position} testID={`Poll.Option.${position}`} height="auto" paddingVertical="$2" justifyContent="flex-start" disabled={disabled} onPress={() => press(position)}>
              <MdxText simpleText>{option}</MdxText>
            </Button>
          ))}
        </YStack>
      )}
      {field.error ? (
        <SizableText size="$2" color="$red10" testID="Poll.Error">
          {field.error}
        </SizableText>
      ) : null}
      <AnswerInteractionList answers={answers} source="poll" />
    </YStack>
  );
}
