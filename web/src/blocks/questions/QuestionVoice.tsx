"use client";

import { SizableText, XStack, YStack } from "tamagui";
import { SpeechButton } from "@/blocks/media/Speech";
import { __ } from "@/i18n/localisation";
import { InputFrame } from "@/ui/forms/TextField";
import { checkTypedAnswer, normalizeAnswer } from "./answerChecks";
import { QuestionFrame, type QuestionBodyProps, type QuestionProps } from "./QuestionFrame";

export interface QuestionVoiceProps extends QuestionProps {
  language?: string;
  answer?: string;
}

/** The expected words, each marked once the typed text holds it as a word (case does not count). */
function spokenWords(expected: string, typed: string): { word: string; said: boolean }[] {
  const said = new Set(typed.toLocaleLowerCase().split(/\s+/).filter(Boolean).map(normalizeAnswer));
  return expected
    .split(/\s+/)
    .filter(Boolean)
    .map((word) => ({ word, said: said.has(normalizeAnswer(word)) }));
}

// Speech recognition is not available here, so the reader types what they would say.
function VoiceBody({ expected, language, body }: { expected: string | undefined; language: string; body: QuestionBodyProps }) {
  const typed = typeof body.answer === "string" ? body.answer : "";
  return (
    <YStack gap="$2">
      <XStack flexWrap="wrap" gap="$1.5" testID="Question.Voice.Words">
        {expected ? (
          spokenWords(expected, typed).map(({ word, said }, index) => (
            <SizableText key={index} size="$4" color={said ? "$blue10" : "$color11"} fontWeight={said ? "600" : "400"}>
              {word}
            </SizableText>
          ))
        ) : (
          <SizableText size="$4">{typed}</SizableText>
        )}
      </XStack>
      <InputFrame
        testID="Question.Voice.Input"
        placeholder={__("Type it down")}
        value={typed}
        disabled={body.disabled}
        autoCorrect={false}
        autoCapitalize="none"
        onChangeText={(text: string) => {
          body.setAnswer(text);
          body.setStatus(checkTypedAnswer(text, expected));
        }}
      />
      {expected ? (
        <YStack display="none" testID="Question.Voice.Speech">
          <SpeechButton text={expected} language={language} />
        </YStack>
      ) : null}
    </YStack>
  );
}

export function QuestionVoice(props: QuestionVoiceProps) {
  return (
    <QuestionFrame
      componentName="Question.Voice"
      format="VOICE"
      props={props}
      body={(body) => (props.language ? <VoiceBody expected={props.answer} language={props.language} body={body} /> : null)}
    />
  );
}
