"use client";

import { useState } from "react";
import { __ } from "@/i18n/localisation";
import { PlainField, type ComponentFormProps } from "./FormPieces";
import { textOf } from "./formValues";

/**
 * The button's text. The block shows `submit` before `label`, so the field edits whichever of the two it shows;
 * clearing a `submit` text removes it and the label shows again.
 */
export default function SubmitForm(props: ComponentFormProps) {
  const [target] = useState(() => (textOf(props.submit) !== "" ? "submit" : "label"));
  return (
    <div className="component-form component-form-centred">
      <PlainField
        centred
        value={textOf(props[target])}
        placeholder={__("Submit")}
        onChangeText={(text) => props.onChange({ [target]: target === "submit" && text === "" ? undefined : text })}
        testID="SubmitForm.Input.Label"
      />
    </div>
  );
}
