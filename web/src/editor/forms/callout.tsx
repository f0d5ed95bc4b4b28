"use client";

import { CALLOUT_CONFIGS, calloutType, type CalloutType } from "@/blocks/layout/Callout";
import { __ } from "@/i18n/localisation";
import { iconColor } from "@/ui/iconColor";
import { ChoiceField, PlainField, type ComponentFormProps } from "./FormPieces";
import { textOf } from "./formValues";

const TYPES = Object.keys(CALLOUT_CONFIGS) as CalloutType[];

export default function CalloutForm(props: ComponentFormProps) {
  const type = calloutType(props.type);
  const config = CALLOUT_CONFIGS[type];
  const Icon = config.icon;
  return (
    <div className="component-form component-form-callout" style={{ background: iconColor(config.background), borderColor: iconColor(config.border) }} data-testid="CalloutForm">
      <div className="component-form-label-row">
        <Icon size={18} color={iconColor(config.color)} />
        <ChoiceField
          label={__("Callout type")}
          value={type}
          choices={TYPES.map((value) => ({ value, label: __(CALLOUT_CONFIGS[value].title) }))}
          onChoose={(chosen) => props.onChange({ type: chosen })}
          testID="CalloutForm.Select.Type"
        />
      </div>
      <PlainField value={textOf(props.label)} placeholder={__(config.title)} onChangeText={(label) => props.onChange({ label })} testID="CalloutForm.Input.Label" />
      {props.children}
    </div>
  );
}
