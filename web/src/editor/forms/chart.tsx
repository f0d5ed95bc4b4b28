"use client";

// One form for every chart kind: a preview and the Data component the chart reads its rows from.
import type { ChartType } from "@/blocks/data/chartRows";
import { normalizeDataSource } from "@/blocks/data/dataSource";
import { ChartPreview } from "@/blocks/charts";
import type { ElementOption } from "@/editor/conditions/referenceOptions";
import { __ } from "@/i18n/localisation";
import { ChoiceField, type ComponentFormProps } from "./FormPieces";
import { textOf } from "./formValues";

const SAMPLE_ROWS = [
  { label: "A", value: 3 },
  { label: "B", value: 5 },
  { label: "C", value: 2 },
];

const ADD_DATA = "__add_data__";

/** The rows a chart previews: the chosen Data component's typed rows, or sample rows when it has none to give. */
export function chartPreviewRows(option: ElementOption | undefined): { rows: readonly unknown[]; sample: boolean } {
  const properties = option?.properties ?? {};
  if (Object.keys(properties).length === 0) return { rows: SAMPLE_ROWS, sample: true };
  const source = normalizeDataSource(properties.source, properties.data);
  return source.type === "data" ? { rows: source.data, sample: false } : { rows: SAMPLE_ROWS, sample: true };
}

function chartForm(type: ChartType) {
  return function ChartForm(props: ComponentFormProps) {
    const options = Array.isArray(props.dataOptions) ? (props.dataOptions as ElementOption[]) : [];
    const chosen = textOf(props.dataId);
    const preview = chartPreviewRows(options.find((option) => option.value === chosen));
    const choose = (value: string) => {
      if (value === ADD_DATA) (props.onAddData as (() => void) | undefined)?.();
      else props.onChange({ dataId: value === "" ? undefined : value });
    };
    return (
      <div className="component-form">
        <ChartPreview chartType={type} rows={preview.rows} />
        {preview.sample ? <div className="component-form-note">{__("Sample data preview")}</div> : null}
        <div className="component-form-note">{__("Charts now read rows from a Data component. Choose the dataset below.")}</div>
        <ChoiceField
          label={__("Select data")}
          value={chosen}
          choices={[
            { value: "", label: __("Select data") },
            { value: ADD_DATA, label: __("Add new data") },
            ...options.map((option) => ({ value: option.value, label: option.label || option.value })),
          ]}
          onChoose={choose}
          testID="ChartForm.Select.Data"
        />
        {options.length === 0 ? <div className="component-form-note">{__("Add a Data component with a label to bind this chart.")}</div> : null}
      </div>
    );
  };
}

export const Bar = chartForm("bar");
export const Line = chartForm("line");
export const Area = chartForm("area");
export const Pie = chartForm("pie");
