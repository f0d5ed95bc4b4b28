"use client";

import { Embed } from "@/blocks/media/Embed";
import { __ } from "@/i18n/localisation";
import { PlainField, type ComponentFormProps } from "./FormPieces";
import { textOf } from "./formValues";

export default function EmbedForm(props: ComponentFormProps) {
  return (
    <div className="component-form">
      <Embed label={textOf(props.label)} url={props.url} />
      <PlainField label={__("Label (optional)")} value={textOf(props.label)} onChangeText={(label) => props.onChange({ label })} testID="EmbedForm.Input.Label" />
      <PlainField label={__("URL (YouTube, Vimeo, or any embed URL)")} value={textOf(props.url)} onChangeText={(url) => props.onChange({ url })} testID="EmbedForm.Input.Url" />
    </div>
  );
}
