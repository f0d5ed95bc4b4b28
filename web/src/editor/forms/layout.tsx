"use client";

// The settings of the columns and row layouts; their items are edited in the text below the form.
import { __ } from "@/i18n/localisation";
import { PlainField, type ComponentFormProps } from "./FormPieces";
import { positiveInteger, textOf } from "./formValues";
import { NumberField } from "./NumberField";

function GapField(props: ComponentFormProps) {
  return <PlainField label={__("Gap token")} value={textOf(props.gap)} onChangeText={(gap) => props.onChange({ gap: gap === "" ? undefined : gap })} testID="LayoutForm.Input.Gap" />;
}

function ColumnsPersonalization(props: ComponentFormProps) {
  return (
    <div className="component-form component-form-row">
      <NumberField label={__("Columns")} value={props.columns} read={positiveInteger} onValue={(columns) => props.onChange({ columns })} testID="LayoutForm.Input.Columns" />
      <GapField {...props} />
    </div>
  );
}

function RowPersonalization(props: ComponentFormProps) {
  return (
    <div className="component-form component-form-row">
      <GapField {...props} />
      <NumberField label={__("Item width")} value={props.itemWidth} read={positiveInteger} onValue={(itemWidth) => props.onChange({ itemWidth })} testID="LayoutForm.Input.ItemWidth" />
    </div>
  );
}

/** The items as the text holds them; the settings are in the personalization panel. */
function LayoutItems({ children }: ComponentFormProps) {
  return <>{children}</>;
}

export const Columns = Object.assign((props: ComponentFormProps) => LayoutItems(props), { Personalization: ColumnsPersonalization });
export const Row = Object.assign((props: ComponentFormProps) => LayoutItems(props), { Personalization: RowPersonalization });
