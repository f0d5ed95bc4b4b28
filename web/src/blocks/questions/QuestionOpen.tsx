"use client";

import { __ } from "@/i18n/localisation";
import { InputTextArea } from "@/ui/forms/TextField";
import { checkTypedAnswer } from "./answerChecks";
import { QuestionFrame, type QuestionProps } from "./QuestionFrame";

export interface QuestionOpenProps extends QuestionProps {
  answer?: string;
}

export function QuestionOpen(props: QuestionOpenProps) {
  return (
    <QuestionFrame
      componentName="Question.Open"
      format="OPEN"
      props={props}
      body={(body) => (
        <InputTextArea
          testID="Question.Open.Input"
          placeholder={__("Answer")}
          value={typeof body.answer === "string" ? body.answer : ""}
          disabled={body.disabled}
          autoCorrect={false}
          autoCapitalize="none"
          minHeight={40}
          maxHeight={180}
          onChangeText={(text: string) => {
            body.setAnswer(text);
            body.setStatus(checkTypedAnswer(text, props.answer));
          }}
        />
      )}
    />
  );
}
