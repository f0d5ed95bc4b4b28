"use client";

import { __ } from "@/i18n/localisation";
import { ChoiceField, PlainField, type ComponentFormProps } from "./FormPieces";
import { pickerChoices, textOf, timerParts, timerSecondsText, twoDigits, type TimerParts } from "./formValues";

const choicesUpTo = (last: number, current: number) => pickerChoices(last, current).map((value) => ({ value: String(value), label: twoDigits(value) }));

export default function TimerForm(props: ComponentFormProps) {
  const parts = timerParts(props.seconds);
  const pick = (part: keyof TimerParts) => (value: string) => props.onChange({ seconds: timerSecondsText({ ...parts, [part]: Number(value) }) });
  return (
    <div className="component-form">
      <PlainField label={__("Timer Label")} value={textOf(props.label)} onChangeText={(label) => props.onChange({ label })} testID="TimerForm.Input.Label" />
      <div className="component-form-row">
        <ChoiceField label={__("Hours")} value={String(parts.hours)} choices={choicesUpTo(23, parts.hours)} onChoose={pick("hours")} testID="TimerForm.Select.Hours" />
        <ChoiceField label={__("Minutes")} value={String(parts.minutes)} choices={choicesUpTo(59, parts.minutes)} onChoose={pick("minutes")} testID="TimerForm.Select.Minutes" />
        <ChoiceField label={__("Seconds")} value={String(parts.seconds)} choices={choicesUpTo(59, parts.seconds)} onChoose={pick("seconds")} testID="TimerForm.Select.Seconds" />
      </div>
      <div className="component-form-progress" role="progressbar" aria-valuenow={0} aria-valuemin={0} aria-valuemax={100} />
    </div>
  );
}
