"use client";

import { __ } from "@/i18n/localisation";
import { OptionList, PlainField, type ComponentFormProps } from "./FormPieces";
import { optionList, textOf } from "./formValues";

export default function PollForm(props: ComponentFormProps) {
  return (
    <div className="component-form">
      <PlainField value={textOf(props.prompt)} placeholder={__("Poll Question")} onChangeText={(prompt) => props.onChange({ prompt })} testID="PollForm.Input.Prompt" />
      <OptionList options={optionList(props.options)} onChange={(options) => props.onChange({ options })} testID="PollForm.Options" />
    </div>
  );
}
