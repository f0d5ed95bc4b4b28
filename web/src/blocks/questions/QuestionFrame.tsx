"use client";

import { Info } from "lucide-react";
import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import { Paragraph, SizableText, Theme, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { AnswerInteractionList, type DescribeAnswer } from "@/blocks/answers/AnswerInteractionList";
import { contentObject } from "@/blocks/answers/interactionContent";
import { useAnswerInteractions } from "@/blocks/answers/answerInteractions";
import { useSubmitFieldRegistration } from "@/documents/form/fieldRegistration";
import { useBlockState } from "@/documents/progress/DocumentProgress";
import { expandLineBreaks } from "@/documents/mdx/lineBreaks";
import { MdxText } from "@/documents/runtime/MdxText";
import { __ } from "@/i18n/localisation";
import { ModalDialog } from "@/ui/overlays/ModalDialog";
import { hasAnswer, questionFormValue, type AnswerStatus, type QuestionAnswer } from "./answerChecks";
import { questionFormatIcon, questionFormatName, type QuestionFormat } from "./questionFormats";

/** What a question kind's body gets: the answer and verdict on show, setters for both, and whether it is locked. */
export interface QuestionBodyProps {
  answer: unknown;
  status: AnswerStatus | null;
  setAnswer(answer: unknown): void;
  setStatus(status: AnswerStatus | null): void;
  disabled: boolean;
  /** The answer on show is the stored one. */
  stored: boolean;
}

export interface QuestionProps {
  id?: string;
  prompt?: string;
  explanation?: string;
  required?: boolean;
  disabled?: boolean;
}

function storedAnswer(content: unknown): QuestionAnswer | null {
  const object = contentObject(content);
  if (!object) return null;
  const status = object.status === "CORRECT" || object.status === "WRONG" ? object.status : null;
  return { status, answer: object.answer ?? null };
}

function ExplanationButton({ explanation }: { explanation: string }) {
  const [open, setOpen] = useState(false);
  const [shown, setShown] = useState(false);
  const change = (next: boolean) => {
    setOpen(next);
    if (!next) setShown(false);
  };
  return (
    <ModalDialog
      open={open}
      onOpenChange={change}
      title={__("Answer explanation")}
      trigger={<Button size="$2" circular chromeless aria-label={__("Answer explanation")} testID="Question.Explanation" icon={<Info size={16} />} />}
    >
      {shown ? (
        <YStack gap="$3" testID="Question.Explanation.Text">
          <MdxText>{expandLineBreaks(explanation)}</MdxText>
          <Theme name="blue">
            <Button onPress={() => change(false)}>{__("Hide answer")}</Button>
          </Theme>
        </YStack>
      ) : (
        <YStack gap="$3">
          <Paragraph color="$color11">{__("This might reveal the answer.")}</Paragraph>
          <Button testID="Question.Explanation.Show" onPress={() => setShown(true)}>
            {__("Show answer")}
          </Button>
        </YStack>
      )}
    </ModalDialog>
  );
}

function useMounted(): boolean {
  const [mounted, setMounted] = useState(false);
  useEffect(() => setMounted(true), []);
  return mounted;
}

/** The frame every question kind shares: header, prompt, the kind's body, "Answer" and "Try again", errors. */
export function QuestionFrame({
  componentName,
  format,
  props,
  showPrompt = true,
  describeAnswer,
  body,
}: {
  componentName: string;
  format: QuestionFormat;
  props: QuestionProps;
  showPrompt?: boolean;
  /** How the list of stored answers writes this kind's answer. */
  describeAnswer?: DescribeAnswer;
  body: (body: QuestionBodyProps) => ReactNode;
}) {
  const { id, prompt, explanation, required = false } = props;
  const answers = useAnswerInteractions(componentName, { id, prompt });
  const disabled = props.disabled === true || answers.preview;
  const last = answers.lastAnswer;
  const stored = last ? storedAnswer(last.content) : null;
  const storedValue = questionFormValue(stored);
  const field = useSubmitFieldRegistration({ name: answers.componentId, id, label: prompt, required, initialValue: storedValue });
  // The answer being given is kept in the reader's progress until it is stored, so it survives a reload.
  const [unfinished, saveUnfinished] = useBlockState(answers.componentId ? `Question:${answers.componentId}` : null, { batched: true });
  const answer = unfinished?.answer ?? null;
  const status = unfinished?.status === "CORRECT" || unfinished?.status === "WRONG" ? unfinished.status : null;
  const latestSave = useRef(saveUnfinished);
  latestSave.current = saveUnfinished;
  const setAnswer = useCallback((next: unknown) => latestSave.current({ answer: next }), []);
  const setStatus = useCallback((next: AnswerStatus | null) => latestSave.current({ status: next }), []);
  const mounted = useMounted();
  const Icon = questionFormatIcon(format);
  const { updateValue } = field;

  // A stored answer holds the form value at its verdict; the block going away leaves no value behind.
  useEffect(() => {
    if (storedValue !== null) updateValue(storedValue);
  }, [storedValue, updateValue]);
  useEffect(() => () => updateValue(null), [updateValue]);

  const submit = () => {
    updateValue(status ?? true);
    void answers.submit({ status, answer }).then((saved) => {
      if (saved) saveUnfinished({ answer: null, status: null });
      else updateValue(null);
    });
  };
  const tryAgain = () => {
    if (!last) return;
    updateValue(null);
    setAnswer(null);
    setStatus(null);
    void answers.remove(last.id);
  };

  const locked = disabled || last !== null;
  const answerable = hasAnswer(answer);
  const shown: QuestionBodyProps = stored
    ? { answer: stored.answer, status: stored.status, setAnswer, setStatus, disabled: true, stored: true }
    : { answer, status, setAnswer, setStatus, disabled: locked, stored: false };

  return (
    <YStack gap="$3" marginVertical="$3" padding="$4" borderRadius="$4" borderWidth={1} borderColor="$borderColor" testID={`Question.${answers.componentId ?? "unnamed"}`}>
      <XStack alignItems="center" gap="$2">
        {Icon ? <Icon size={16} /> : null}
        <SizableText size="$3" fontWeight="600" color="$color11" flex={1}>
          {questionFormatName(format)}
        </SizableText>
        {mounted && explanation ? <ExplanationButton explanation={explanation} /> : null}
      </XStack>
      {showPrompt && prompt ? <MdxText>{expandLineBreaks(prompt)}</MdxText> : null}
      {body(shown)}
      {/* The button's place is kept while there is nothing to answer yet, so choosing does not move the page. */}
      {!last ? (
        <Theme name="green">
          <Button
            testID={answerable ? "Question.Answer" : undefined}
            alignSelf="flex-start"
            disabled={disabled || !answerable}
            // Hidden, it keeps its place but is out of reach of the keyboard and assistive technology.
            style={answerable ? undefined : { visibility: "hidden" }}
            pointerEvents={answerable ? "auto" : "none"}
            onPress={submit}
            transition="quick"
            opacity={answerable ? 1 : 0}
          >
            {__("Answer")}
          </Button>
        </Theme>
      ) : null}
      {last ? (
        <XStack justifyContent="flex-end">
          <Button size="$2" testID="Question.TryAgain" disabled={disabled} onPress={tryAgain}>
            {__("Try again")}
          </Button>
        </XStack>
      ) : null}
      {field.error ? (
        <SizableText size="$2" color="$red10" testID="Question.Error">
          {field.error}
        </SizableText>
      ) : null}
      <AnswerInteractionList answers={answers} source="question" describeAnswer={describeAnswer} />
    </YStack>
  );
}
