"use client";

// The forms of the question kinds: a prompt and an explanation in rich text around each kind's own fields.
import { useState } from "react";
import { __ } from "@/i18n/localisation";
import { EntryMenu, FormSection, OptionList, PlainField, RichField, useEntryKeys, type ComponentFormProps, type OptionChange, type OptionFieldProps } from "./FormPieces";
import { answerIndexes, answerPatch, indexesAfterDelete, indexesAfterMove, matchColumns, movedList, optionLetter, optionList, textOf } from "./formValues";

function QuestionFrame({ props, children }: { props: ComponentFormProps; children: React.ReactNode }) {
  return (
    <div className="component-form">
      <RichField label={__("Prompt")} value={textOf(props.prompt)} placeholder={__("Question Prompt")} onChangeText={(prompt) => props.onChange({ prompt })} testID="QuestionForm.Input.Prompt" />
      {children}
      <RichField label={__("Explanation")} value={textOf(props.explanation)} placeholder={__("Explanation (optional)")} onChangeText={(explanation) => props.onChange({ explanation })} testID="QuestionForm.Input.Explanation" />
    </div>
  );
}

const richOption = ({ index, value, placeholder, autoFocus, onChangeText, onFocus }: OptionFieldProps) => (
  <RichField value={value} placeholder={placeholder} autoFocus={autoFocus} onChangeText={onChangeText} onFocus={onFocus} testID={`QuestionForm.Input.Option.${index}`} />
);

/** The correct options after the list changed. */
export function answerAfterChange(indexes: readonly number[], change: OptionChange): number[] {
  if (change.kind === "move") return indexesAfterMove(indexes, change.from, change.to);
  if (change.kind === "delete") return indexesAfterDelete(indexes, change.index);
  return [...indexes];
}

function SelectForm(props: ComponentFormProps) {
  const options = optionList(props.options);
  const correct = answerIndexes(props.answer);
  const toggle = (index: number, on: boolean) => props.onChange(answerPatch(on ? [...correct, index] : correct.filter((entry) => entry !== index)));
  return (
    <QuestionFrame props={props}>
      <FormSection title={__("Choices")} note={__("Mark every correct option directly in the list.")}>
        <OptionList
          options={options}
          testID="QuestionForm.Options"
          field={richOption}
          marker={(index) => <span className="component-form-badge">{optionLetter(index)}</span>}
          after={(index) => (
            <label className="component-form-correct">
              <input type="checkbox" checked={correct.includes(index)} onChange={(event) => toggle(index, event.target.checked)} data-testid={`QuestionForm.Correct.${index}`} />
              <span>{__("correct")}</span>
            </label>
          )}
          onChange={(next, change) => props.onChange({ options: next, ...answerPatch(answerAfterChange(correct, change)) })}
        />
      </FormSection>
    </QuestionFrame>
  );
}

function OpenForm(props: ComponentFormProps) {
  return (
    <QuestionFrame props={props}>
      <PlainField label={__("Correct answer")} value={textOf(props.answer)} onChangeText={(answer) => props.onChange({ answer })} testID="QuestionForm.Input.Answer" />
    </QuestionFrame>
  );
}

function MatchForm(props: ComponentFormProps) {
  const { left, right } = matchColumns(props.left, props.right);
  const rows = useEntryKeys(left.length);
  const [touched, setTouched] = useState(false);
  const edit = (side: "left" | "right", index: number, text: string) => {
    const column = side === "left" ? left : right;
    props.onChange({ [side]: column.map((entry, position) => (position === index ? text : entry)) });
  };
  const move = (from: number, to: number) => {
    if (to < 0 || to >= left.length || to === from) return;
    rows.move(from, to);
    props.onChange({ left: movedList(left, from, to), right: movedList(right, from, to) });
  };
  const remove = (index: number) => {
    rows.remove(index);
    const without = (column: string[]) => column.filter((_, position) => position !== index);
    props.onChange({ left: without(left), right: without(right) });
  };
  return (
    <QuestionFrame props={props}>
      <FormSection title={__("Pairs")}>
        {left.map((_, index) => (
          <div key={rows.keys[index]} className="component-form-option" data-testid={`QuestionForm.Pair.${index}`}>
            <EntryMenu label={__("Pair actions")} index={index} count={left.length} onMove={(to) => move(index, to)} onDelete={() => remove(index)} testID="QuestionForm.PairActions" />
            {(["left", "right"] as const).map((side) => (
              <div key={side} className="component-form-option-field">
                <RichField
                  value={(side === "left" ? left : right)[index]}
                  placeholder={side === "left" ? __("Left") : __("Right")}
                  onFocus={() => setTouched(true)}
                  onChangeText={(text) => edit(side, index, text)}
                  testID={`QuestionForm.Input.${side === "left" ? "Left" : "Right"}.${index}`}
                />
              </div>
            ))}
          </div>
        ))}
        {touched ? (
          <button type="button" className="component-form-add" data-testid="QuestionForm.AddPair" onClick={() => props.onChange({ left: [...left, ""], right: [...right, ""] })}>
            {__("Add Pair")}
          </button>
        ) : null}
      </FormSection>
    </QuestionFrame>
  );
}

/** The correct answers of a fill question as the author types them: split on ",", each trimmed. */
export const fillAnswers = (text: string): string[] => text.split(",").map((answer) => answer.trim());

function FillForm(props: ComponentFormProps) {
  const answers = Array.isArray(props.answer) ? props.answer.map(String).join(",") : textOf(props.answer);
  return (
    <QuestionFrame props={props}>
      <PlainField label={__("Text")} multiline rows={4} value={textOf(props.text)} placeholder={__("Text with ___ for blanks")} onChangeText={(text) => props.onChange({ text })} testID="QuestionForm.Input.Text" />
      <PlainField label={__("Correct answers")} value={answers} placeholder={__("Correct answers (comma-separated)")} onChangeText={(text) => props.onChange({ answer: fillAnswers(text) })} testID="QuestionForm.Input.Answers" />
    </QuestionFrame>
  );
}

function SortForm(props: ComponentFormProps) {
  return (
    <QuestionFrame props={props}>
      <PlainField label={__("Words")} value={textOf(props.items)} placeholder={__("Words to sort (space-separated)")} onChangeText={(items) => props.onChange({ items })} testID="QuestionForm.Input.Words" />
      <PlainField label={__("Correct order")} value={textOf(props.answer)} onChangeText={(answer) => props.onChange({ answer })} testID="QuestionForm.Input.Answer" />
    </QuestionFrame>
  );
}

function VoiceForm(props: ComponentFormProps) {
  return (
    <QuestionFrame props={props}>
      <PlainField label={__("Language")} value={textOf(props.language)} placeholder={__("Language code (e.g., en-US)")} onChangeText={(language) => props.onChange({ language })} testID="QuestionForm.Input.Language" />
      <PlainField label={__("Expected speech")} value={textOf(props.answer)} placeholder={__("Expected speech text")} onChangeText={(answer) => props.onChange({ answer })} testID="QuestionForm.Input.Answer" />
    </QuestionFrame>
  );
}

export { SelectForm as Select, OpenForm as Open, MatchForm as Match, FillForm as Fill, SortForm as Sort, VoiceForm as Voice };
