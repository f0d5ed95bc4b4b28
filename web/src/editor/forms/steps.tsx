"use client";

import { __ } from "@/i18n/localisation";
import { PlainField, type ComponentFormProps } from "./FormPieces";
import { textOf } from "./formValues";

/** The steps container: its items are listed by the frame. */
export default function StepsForm({ children }: ComponentFormProps) {
  return <div className="component-form">{children}</div>;
}

/** One step: what it shows, then the label of its continue button. */
export function Item(props: ComponentFormProps) {
  return (
    <div className="component-form">
      {props.children}
      <PlainField centred value={textOf(props.label)} placeholder={__("Continue")} onChangeText={(label) => props.onChange({ label })} testID="StepsForm.Input.Label" />
    </div>
  );
}
