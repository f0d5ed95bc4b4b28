"use client";

import { SpeechButton } from "@/blocks/media/Speech";
import { isChecked } from "@/blocks/inputs/inputValues";
import { __ } from "@/i18n/localisation";
import { PlainField, type ComponentFormProps } from "./FormPieces";
import { textOf } from "./formValues";

const DEFAULT_LANGUAGE = "en-US";

function SpeechForm(props: ComponentFormProps) {
  return (
    <div className="component-form">
      <SpeechButton text={textOf(props.text)} language={textOf(props.language) || DEFAULT_LANGUAGE} disabled testID="SpeechForm.Preview" />
      <PlainField label={__("Text to speak")} multiline rows={3} value={textOf(props.text)} onChangeText={(text) => props.onChange({ text })} testID="SpeechForm.Input.Text" />
      <PlainField label={__("Language (e.g., en-US, es-ES)")} value={textOf(props.language) || DEFAULT_LANGUAGE} onChangeText={(language) => props.onChange({ language })} testID="SpeechForm.Input.Language" />
    </div>
  );
}

function SpeechPersonalization(props: ComponentFormProps) {
  return (
    <label className="component-form-switch">
      <input type="checkbox" role="switch" checked={isChecked(props.hidden)} onChange={(event) => props.onChange({ hidden: event.target.checked })} data-testid="SpeechForm.Switch.Hidden" />
      <span>{__("Hide text (show only button)")}</span>
    </label>
  );
}

export default Object.assign(SpeechForm, { Personalization: SpeechPersonalization });
