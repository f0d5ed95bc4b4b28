"use client";

import { useEffect, useState } from "react";
import { XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { MdxText } from "@/documents/runtime/MdxText";
import { clearWrongMatch, describeMatches, matchStatus, pressMatchCard, readMatchState, type Side } from "./matchState";
import { QuestionFrame, type QuestionBodyProps, type QuestionProps } from "./QuestionFrame";
import { shuffled } from "./sentenceTokens";

export interface QuestionMatchProps extends QuestionProps {
  left?: unknown;
  right?: unknown;
}

const WRONG_PAIR_MS = 500;

const textsOf = (value: unknown): string[] => (Array.isArray(value) ? value.map((item) => String(item ?? "")) : []);
const positions = (count: number) => Array.from({ length: count }, (_, index) => index);

function cardColors(done: boolean, wrong: boolean, selected: boolean) {
  if (done) return { backgroundColor: "$green4", borderColor: "$green9" } as const;
  if (wrong) return { backgroundColor: "$red4", borderColor: "$red9" } as const;
  if (selected) return { backgroundColor: "$blue4", borderColor: "$blue9" } as const;
  return { backgroundColor: "$color2", borderColor: "$borderColor" } as const;
}

function MatchBody({ left, right, body }: { left: string[]; right: string[]; body: QuestionBodyProps }) {
  const pairs = Math.min(left.length, right.length);
  // Each column in its own order, drawn once after mounting so that the first render matches the page as built.
  const [order, setOrder] = useState<[number[], number[]]>(() => [positions(pairs), positions(pairs)]);
  useEffect(() => setOrder([shuffled(positions(pairs)), shuffled(positions(pairs))]), [pairs]);
  const state = readMatchState(body.answer);
  const wrongShown = state.wrongSelection[0] !== null;
  const { setAnswer, answer, stored } = body;

  useEffect(() => {
    if (!wrongShown || stored) return;
    const timer = setTimeout(() => setAnswer(clearWrongMatch(readMatchState(answer))), WRONG_PAIR_MS);
    return () => clearTimeout(timer);
  }, [wrongShown, stored, answer, setAnswer]);

  const press = (side: Side, position: number) => {
    const next = pressMatchCard(state, side, position);
    body.setAnswer(next);
    body.setStatus(matchStatus(next, pairs));
  };
  // A stored matching shows each pair on one line, its partners side by side; the columns' own shuffle would set
  // every right card beside a left card it was not matched with.
  const shownOrder = stored ? [order[0], order[0]] : order;
  const column = (side: Side, texts: string[]) => (
    <YStack flex={1} gap="$2">
      {shownOrder[side].map((position) => {
        const done = state.doneSelecting[side].includes(position);
        return (
          <Button
            key={position}
            testID={`Question.Match.${side === 0 ? "Left" : "Right"}.${position}`}
            height="auto"
            paddingVertical="$2"
            borderWidth={1}
            disabled={body.disabled || done}
            aria-pressed={state.currentSelection[side] === position}
            onPress={() => press(side, position)}
            {...cardColors(done, state.wrongSelection[side] === position, state.currentSelection[side] === position)}
          >
            <MdxText simpleText>{texts[position]}</MdxText>
          </Button>
        );
      })}
    </YStack>
  );
  return (
    <XStack gap="$3">
      {column(0, left)}
      {column(1, right)}
    </XStack>
  );
}

export function QuestionMatch(props: QuestionMatchProps) {
  const left = textsOf(props.left);
  const right = textsOf(props.right);
  return (
    <QuestionFrame
      componentName="Question.Match"
      format="MATCH"
      props={props}
      describeAnswer={(answer) => describeMatches(answer, left, right)}
      body={(body) => <MatchBody left={left} right={right} body={body} />}
    />
  );
}
