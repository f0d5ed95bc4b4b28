"use client";

import { useRef } from "react";
import { XStack, YStack } from "tamagui";
import { expandLineBreaks } from "@/documents/mdx/lineBreaks";
import { MdxText } from "@/documents/runtime/MdxText";
import { __ } from "@/i18n/localisation";
import { InputFrame } from "@/ui/forms/TextField";
import { checkBlanks, expectedList } from "./answerChecks";
import { fillPieces, isIntegerAnswer } from "./fillPieces";
import { QuestionFrame, type QuestionBodyProps, type QuestionProps } from "./QuestionFrame";

export interface QuestionFillProps extends QuestionProps {
  text?: string;
  answer?: unknown;
}

type Focusable = { focus(): void } | null;

function FillBody({ text, expected, body }: { text: string; expected: unknown; body: QuestionBodyProps }) {
  const pieces = fillPieces(expandLineBreaks(text));
  const count = pieces.filter((piece) => piece.type === "blank").length;
  const expectations = expectedList(expected);
  const blanks = Array.from({ length: count }, (_, index) => (Array.isArray(body.answer) && typeof body.answer[index] === "string" ? body.answer[index] : ""));
  const fields = useRef<Focusable[]>([]);
  const change = (index: number, typed: string) => {
    const next = blanks.map((blank, at) => (at === index ? typed : blank));
    body.setAnswer(next);
    body.setStatus(checkBlanks(next, expected));
  };
  const onKeyDown = (index: number) => (event: { key?: unknown; preventDefault?: () => void }) => {
    if (event.key !== "Enter") return;
    event.preventDefault?.();
    fields.current[index + 1]?.focus();
  };
  return (
    <XStack flexWrap="wrap" alignItems="center" gap="$2">
      {pieces.map((piece, position) => {
        if (piece.type === "break") return <YStack key={position} width="100%" height={5} />;
        if (piece.type === "text") return <MdxText key={position} simpleText>{piece.text}</MdxText>;
        const numeric = isIntegerAnswer(expectations[piece.index]);
        return (
          <InputFrame
            key={position}
            ref={(element: unknown) => {
              fields.current[piece.index] = element as Focusable;
            }}
            testID={`Question.Fill.Blank.${piece.index}`}
            aria-label={`${__("Blank")} ${piece.index + 1}`}
            minWidth={64}
            size="$3"
            value={blanks[piece.index]}
            disabled={body.disabled}
            inputMode={numeric ? "numeric" : "text"}
            keyboardType={numeric ? "number-pad" : "default"}
            autoCorrect={false}
            autoCapitalize="none"
            onKeyDown={onKeyDown(piece.index)}
            onChangeText={(typed: string) => change(piece.index, typed)}
          />
        );
      })}
    </XStack>
  );
}

export function QuestionFill(props: QuestionFillProps) {
  return (
    <QuestionFrame
      componentName="Question.Fill"
      format="FILL"
      props={props}
      showPrompt={false}
      body={(body) => <FillBody text={props.text ?? ""} expected={props.answer} body={body} />}
    />
  );
}
