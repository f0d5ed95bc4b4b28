"use client";

// The form of a Data component: its label, where its rows come from (typed rows in a grid, a CSV text, a file at an
// address, or the submissions of a component of the document) and, in personalization, whether the table shows.
import { isChecked } from "@/blocks/inputs/inputValues";
import { getSubmissionScope, type SubmissionsSource } from "@/blocks/data/submissions";
import type { ElementOption } from "@/editor/conditions/referenceOptions";
import { __ } from "@/i18n/localisation";
import { ButtonChoices, ChoiceField, PlainField, type ComponentFormProps } from "../FormPieces";
import { textOf } from "../formValues";
import { DataGridEditor } from "./DataGridEditor";
import { sourceRecord, sourceType, switchedSource, typedRows, type SourceRecord, type SourceType } from "./source";

const EXAMPLE_URL = "https://example.com/data.json";
const EXAMPLE_CSV = "label,value\nA,1";

const AGGREGATES = ["count", "sum", "latest", "none"];
const PERIODS = ["day", "week", "month", "year"];
const AUTO = "auto";
const NO_PERIOD = "none";
const ALL_PERIODS = "all";

function sourceTypeChoices(): { value: SourceType; label: string }[] {
  return [
    { value: "data", label: __("Data") },
    { value: "csv", label: __("CSV") },
    { value: "url", label: __("URL") },
    { value: "submissions", label: __("Submissions") },
  ];
}

function UrlFields({ record, write }: { record: SourceRecord; write: (patch: SourceRecord) => void }) {
  return (
    <>
      <PlainField value={textOf(record.url)} placeholder={EXAMPLE_URL} label={__("URL")} onChangeText={(url) => write({ url })} testID="DataForm.Input.Url" />
      <ButtonChoices
        label={__("Format")}
        value={record.format === "csv" ? "csv" : "json"}
        choices={[
          { value: "json", label: __("JSON") },
          { value: "csv", label: __("CSV") },
        ]}
        onChoose={(format) => write({ format })}
        testID="DataForm.Button.Format"
      />
    </>
  );
}

function SubmissionsFields({ record, write, options }: { record: SourceRecord; write: (patch: SourceRecord) => void; options: readonly ElementOption[] }) {
  const aggregate = typeof record.aggregate === "string" && AGGREGATES.includes(record.aggregate) ? record.aggregate : AUTO;
  const period = typeof record.period === "string" && PERIODS.includes(record.period) ? record.period : NO_PERIOD;
  return (
    <>
      <div className="component-form-note">{__("Choose which submission fields become table columns. Group by a field to aggregate rows, or leave it blank to keep the default count behavior.")}</div>
      <ChoiceField
        label={__("Source component")}
        value={textOf(record.componentId)}
        choices={[{ value: "", label: __("Select source component") }, ...options.map((option) => ({ value: option.value, label: option.label || option.value }))]}
        onChoose={(componentId) => write({ componentId })}
        testID="DataForm.Select.SourceComponent"
      />
      {options.length === 0 ? <div className="component-form-note">{__("Add an interactive component with an ID to use its submissions here.")}</div> : null}
      <ButtonChoices
        label={__("Scope")}
        value={getSubmissionScope(record as unknown as SubmissionsSource)}
        choices={[
          { value: "doc", label: __("Doc") },
          { value: "viewer", label: __("Viewer") },
        ]}
        onChoose={(scope) => write({ scope })}
        testID="DataForm.Button.Scope"
      />
      <ButtonChoices
        label={__("Rows")}
        value={aggregate}
        choices={[
          { value: AUTO, label: __("Auto") },
          { value: "count", label: __("Count") },
          { value: "sum", label: __("Sum") },
          { value: "latest", label: __("Latest") },
          { value: "none", label: __("Records") },
        ]}
        onChoose={(chosen) => write({ aggregate: chosen === AUTO ? undefined : chosen })}
        testID="DataForm.Button.Rows"
      />
      <PlainField label={__("Date field key")} value={textOf(record.dateKey)} onChangeText={(dateKey) => write({ dateKey: dateKey === "" ? undefined : dateKey })} testID="DataForm.Input.DateKey" />
      <ButtonChoices
        label={__("Period")}
        value={period}
        choices={[
          { value: NO_PERIOD, label: __("None") },
          { value: "day", label: __("Day") },
          { value: "week", label: __("Week") },
          { value: "month", label: __("Month") },
          { value: "year", label: __("Year") },
        ]}
        onChoose={(chosen) => write(chosen === NO_PERIOD ? { period: undefined, periodFilter: undefined } : { period: chosen })}
        testID="DataForm.Button.Period"
      />
      {period !== NO_PERIOD ? (
        <ButtonChoices
          label={__("Period filter")}
          value={record.periodFilter === "current" ? "current" : ALL_PERIODS}
          choices={[
            { value: ALL_PERIODS, label: __("All") },
            { value: "current", label: __("Current") },
          ]}
          onChoose={(chosen) => write({ periodFilter: chosen === ALL_PERIODS ? undefined : chosen })}
          testID="DataForm.Button.PeriodFilter"
        />
      ) : null}
      <PlainField label={__("Group field key")} value={textOf(record.groupKey)} onChangeText={(groupKey) => write({ groupKey })} testID="DataForm.Input.GroupKey" />
      <PlainField label={__("Value field key (leave blank to count submissions)")} value={textOf(record.valueKey)} onChangeText={(valueKey) => write({ valueKey })} testID="DataForm.Input.ValueKey" />
    </>
  );
}

function DataForm(props: ComponentFormProps) {
  const record = sourceRecord(props.source);
  const type = sourceType(record);
  const write = (patch: SourceRecord) => props.onChange({ source: { ...record, type, ...patch } });
  const options = Array.isArray(props.sourceComponentOptions) ? (props.sourceComponentOptions as ElementOption[]) : [];
  return (
    <div className="component-form" data-testid="DataForm">
      <PlainField label={__("Label")} value={textOf(props.label)} placeholder={__("Sales data")} onChangeText={(label) => props.onChange({ label })} testID="DataForm.Input.Label" />
      <ButtonChoices label={__("Source")} value={type} choices={sourceTypeChoices()} onChoose={(chosen) => props.onChange({ source: switchedSource(record, props.data, chosen as SourceType) })} testID="DataForm.Button.SourceType" />
      {type === "data" ? <DataGridEditor data={typedRows(record, props.data)} onChange={(data) => write({ data, dataText: undefined })} /> : null}
      {type === "csv" ? <PlainField label={__("CSV text")} multiline rows={6} value={textOf(record.csv)} placeholder={EXAMPLE_CSV} onChangeText={(csv) => write({ csv })} testID="DataForm.Input.Csv" /> : null}
      {type === "url" ? <UrlFields record={record} write={write} /> : null}
      {type === "submissions" ? <SubmissionsFields record={record} write={write} options={options} /> : null}
    </div>
  );
}

function DataPersonalization(props: ComponentFormProps) {
  return (
    <label className="component-form-switch">
      <input type="checkbox" checked={isChecked(props.hidden)} onChange={(event) => props.onChange({ hidden: event.target.checked })} data-testid="DataForm.Checkbox.Hidden" />
      <span className="component-form-field">
        <span>{__("Hide table view")}</span>
        <span className="component-form-note">{__("Keep this Data component available to charts without rendering the table in the document.")}</span>
      </span>
    </label>
  );
}

export default Object.assign(DataForm, { Personalization: DataPersonalization });
