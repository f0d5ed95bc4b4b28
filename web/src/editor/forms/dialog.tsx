"use client";

import { __ } from "@/i18n/localisation";
import { PlainField, type ComponentFormProps } from "./FormPieces";
import { textOf } from "./formValues";

export default function DialogForm(props: ComponentFormProps) {
  return (
    <div className="component-form">
      {props.children}
      <div className="component-form-centred">
        <PlainField centred value={textOf(props.label)} placeholder={__("Label")} onChangeText={(label) => props.onChange({ label })} testID="DialogForm.Input.Label" />
      </div>
    </div>
  );
}
