"use client";

import { MapBlock } from "@/blocks/media/MapBlock";
import { __ } from "@/i18n/localisation";
import { ChoiceField, PlainField, type ComponentFormProps } from "./FormPieces";
import { coordinate, textOf, zoomChoices } from "./formValues";
import { NumberField } from "./NumberField";

export default function MapForm(props: ComponentFormProps) {
  const zoom = zoomChoices(props.zoom);
  return (
    <div className="component-form">
      <MapBlock label={textOf(props.label)} latitude={props.latitude} longitude={props.longitude} zoom={zoom.current} />
      <PlainField label={__("Location Label")} value={textOf(props.label)} onChangeText={(label) => props.onChange({ label })} testID="MapForm.Input.Label" />
      <div className="component-form-row">
        <NumberField label={__("Latitude")} value={props.latitude} read={coordinate} onValue={(latitude) => props.onChange({ latitude })} testID="MapForm.Input.Latitude" />
        <NumberField label={__("Longitude")} value={props.longitude} read={coordinate} onValue={(longitude) => props.onChange({ longitude })} testID="MapForm.Input.Longitude" />
        <ChoiceField label={__("Zoom")} value={zoom.current} choices={zoom.choices.map((value) => ({ value, label: value }))} onChoose={(chosen) => props.onChange({ zoom: chosen })} testID="MapForm.Select.Zoom" />
      </div>
    </div>
  );
}
