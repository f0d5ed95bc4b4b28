"use client";

import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { MdxText } from "@/documents/runtime/MdxText";
import { checkMultipleChoice, checkSingleChoice, correctPositions, optionBadge, toggledPositions } from "./answerChecks";
import { QuestionFrame, type QuestionBodyProps, type QuestionProps } from "./QuestionFrame";

export interface QuestionSelectProps extends QuestionProps {
  options?: unknown;
  multiple?: boolean;
  answer?: unknown;
}

const textsOf = (value: unknown): string[] => (Array.isArray(value) ? value.map((item) => (typeof item === "string" ? item : String(item ?? ""))) : []);

function chosenOf(answer: unknown, multiple: boolean): number[] {
  if (multiple) return Array.isArray(answer) ? answer.filter((item): item is number => typeof item === "number") : [];
  return typeof answer === "number" ? [answer] : [];
}

function optionColors(selected: boolean, stored: boolean, correct: boolean) {
  if (!selected) return { backgroundColor: "$color2", borderColor: "$borderColor" } as const;
  if (!stored) return { backgroundColor: "$blue4", borderColor: "$blue9" } as const;
  return correct ? ({ backgroundColor: "$green4", borderColor: "$green9" } as const) : ({ backgroundColor: "$red4", borderColor: "$red9" } as const);
}

function SelectBody({ options, multiple, expected, body }: { options: string[]; multiple: boolean; expected: unknown; body: QuestionBodyProps }) {
  const chosen = chosenOf(body.answer, multiple);
  const rightPositions = correctPositions(expected, options);
  const press = (position: number) => {
    if (multiple) {
      const next = toggledPositions(chosen, position);
      body.setAnswer(next.length > 0 ? next : null);
      body.setStatus(checkMultipleChoice(next, expected, options));
    } else {
      body.setAnswer(position);
      body.setStatus(checkSingleChoice(position, expected, options));
    }
  };
  return (
    <YStack gap="$2" role={multiple ? "group" : "radiogroup"}>
      {options.map((option, position) => {
        const selected = chosen.includes(position);
        const correct = rightPositions.includes(position);
        return (
          <Button
            key={position}
            testID={`Question.Option.${position}`}
            role={multiple ? "checkbox" : "radio"}
            aria-checked={selected}
            disabled={body.disabled}
            onPress={() => press(position)}
            height="auto"
            paddingVertical="$2"
            justifyContent="flex-start"
            borderWidth={1}
            {...optionColors(selected, body.stored, correct)}
          >
            <XStack gap="$3" alignItems="center" flex={1}>
              <SizableText size="$2" fontWeight="700" width={24} textAlign="center">
                {optionBadge(position)}
              </SizableText>
              <YStack flex={1} alignItems="flex-start">
                <MdxText simpleText>{option}</MdxText>
              </YStack>
            </XStack>
          </Button>
        );
      })}
    </YStack>
  );
}

export function QuestionSelect(props: QuestionSelectProps) {
  const options = textsOf(props.options);
  const multiple = props.multiple === true;
  return (
    <QuestionFrame
      componentName="Question.Select"
      format={multiple ? "MULTIPLE" : "SINGLE"}
      props={props}
      body={(body) => <SelectBody options={options} multiple={multiple} expected={props.answer} body={body} />}
    />
  );
}
