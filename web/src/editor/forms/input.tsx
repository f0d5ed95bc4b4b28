"use client";

// The forms of the input fields. Each writes the properties its block reads; older documents may still carry
// `minValue`, `maxValue`, `initialValue` or `defaultColor`, which are read when the current name is missing and
// removed on the next write.
import { Minus, Plus, Star } from "lucide-react";
import { DATE_KINDS, dateKindOf, type DateKind } from "@/blocks/inputs/dateFields";
import { clamp, isChecked, numberRange, ratingStarCount, readNumber } from "@/blocks/inputs/inputValues";
import { __ } from "@/i18n/localisation";
import { ChoiceField, OptionList, PlainField, type ComponentFormProps } from "./FormPieces";
import { decimalOr, optionList, textOf, wholeNumber } from "./formValues";
import { NumberField } from "./NumberField";

type Form = ((props: ComponentFormProps) => React.ReactNode) & { Personalization?: (props: ComponentFormProps) => React.ReactNode };

const withPersonalization = (form: Form, personalization: Form): Form => Object.assign(form, { Personalization: personalization });

function LabelField(props: ComponentFormProps) {
  return (
    <div className="component-form-label-row">
      <PlainField value={textOf(props.label)} placeholder={__("Label")} onChangeText={(label) => props.onChange({ label })} testID="InputForm.Input.Label" />
      {isChecked(props.required) ? <span className="component-form-required">*</span> : null}
    </div>
  );
}

function Frame({ props, children }: { props: ComponentFormProps; children?: React.ReactNode }) {
  return (
    <div className="component-form">
      <LabelField {...props} />
      {children}
    </div>
  );
}

/** The range settings of a slider or counter, by their current names or else the old ones. */
export function rangeSettings(props: Record<string, unknown>, defaults: { minimum: number; maximum: number; value: number }) {
  const range = numberRange(props.minimum ?? props.minValue, props.maximum ?? props.maxValue, defaults);
  const step = readNumber(props.step) ?? 1;
  const value = readNumber(props.value ?? props.initialValue) ?? defaults.value;
  return { ...range, step, value };
}

const RETIRED_RANGE_NAMES = { minValue: undefined, maxValue: undefined, initialValue: undefined };

const SLIDER_DEFAULTS = { minimum: 0, maximum: 100, value: 50 };
const COUNTER_DEFAULTS = { minimum: 0, maximum: 10, value: 0 };

function RangePersonalization(defaults: typeof SLIDER_DEFAULTS): Form {
  return function Personalization(props: ComponentFormProps) {
    const settings = rangeSettings(props, defaults);
    const write = (patch: Record<string, unknown>) => props.onChange({ ...RETIRED_RANGE_NAMES, minimum: settings.minimum, maximum: settings.maximum, value: props.value ?? props.initialValue, ...patch });
    return (
      <div className="component-form component-form-row">
        <NumberField label={__("Min Value")} value={settings.minimum} read={(text) => decimalOr(text, 0)} onValue={(minimum) => write({ minimum })} testID="InputForm.Input.MinValue" />
        <NumberField label={__("Max Value")} value={settings.maximum} read={(text) => decimalOr(text, defaults.maximum)} onValue={(maximum) => write({ maximum })} testID="InputForm.Input.MaxValue" />
        <NumberField label={__("Step")} value={settings.step} read={(text) => decimalOr(text, 1)} onValue={(step) => write({ step })} testID="InputForm.Input.Step" />
      </div>
    );
  };
}

const Slider = withPersonalization(function SliderForm(props: ComponentFormProps) {
  const { minimum, maximum, step, value } = rangeSettings(props, SLIDER_DEFAULTS);
  return (
    <Frame props={props}>
      <div className="component-form-value" data-testid="InputForm.Slider.Value">
        {value}
      </div>
      <input
        type="range"
        className="component-form-slider"
        aria-label={__("Starting value")}
        min={minimum}
        max={maximum}
        step={step}
        value={value}
        data-testid="InputForm.Slider"
        onChange={(event) => props.onChange({ ...RETIRED_RANGE_NAMES, value: Number(event.target.value) })}
      />
    </Frame>
  );
}, RangePersonalization(SLIDER_DEFAULTS));

const Counter = withPersonalization(function CounterForm(props: ComponentFormProps) {
  const { minimum, maximum, step, value } = rangeSettings(props, COUNTER_DEFAULTS);
  const current = clamp(value, minimum, maximum);
  const move = (delta: number) => props.onChange({ ...RETIRED_RANGE_NAMES, value: clamp(current + delta, minimum, maximum) });
  return (
    <Frame props={props}>
      <div className="component-form-counter">
        <button type="button" className="component-form-round" aria-label={__("Decrease")} disabled={current <= minimum} onClick={() => move(-step)} data-testid="InputForm.Counter.Minus">
          <Minus size={16} />
        </button>
        <span className="component-form-value" data-testid="InputForm.Counter.Value">
          {current}
        </span>
        <button type="button" className="component-form-round" aria-label={__("Increase")} disabled={current >= maximum} onClick={() => move(step)} data-testid="InputForm.Counter.Plus">
          <Plus size={16} />
        </button>
      </div>
    </Frame>
  );
}, RangePersonalization(COUNTER_DEFAULTS));

const Text = withPersonalization(
  function TextForm(props: ComponentFormProps) {
    return (
      <Frame props={props}>
        <PlainField value={textOf(props.placeholder)} placeholder={__("Placeholder")} onChangeText={(placeholder) => props.onChange({ placeholder })} testID="InputForm.Input.Placeholder" />
      </Frame>
    );
  },
  function TextPersonalization(props: ComponentFormProps) {
    return <PlainField label={__("Mask")} value={textOf(props.mask)} onChangeText={(mask) => props.onChange({ mask: mask === "" ? undefined : mask })} testID="InputForm.Input.Mask" />;
  },
);

const textAreaRows = (rows: unknown) => wholeNumber(rows) ?? 4;

const TextArea = withPersonalization(
  function TextAreaForm(props: ComponentFormProps) {
    return (
      <Frame props={props}>
        <PlainField multiline rows={textAreaRows(props.rows)} value={textOf(props.placeholder)} placeholder={__("Placeholder")} onChangeText={(placeholder) => props.onChange({ placeholder })} testID="InputForm.Input.Placeholder" />
      </Frame>
    );
  },
  function TextAreaPersonalization(props: ComponentFormProps) {
    return <NumberField label={__("Rows")} value={textAreaRows(props.rows)} read={(text) => wholeNumber(text) ?? 4} onValue={(rows) => props.onChange({ rows })} testID="InputForm.Input.Rows" />;
  },
);

const NumberInput = withPersonalization(
  function NumberForm(props: ComponentFormProps) {
    return (
      <Frame props={props}>
        <PlainField value={textOf(props.placeholder)} placeholder={__("Enter placeholder text")} onChangeText={(placeholder) => props.onChange({ placeholder })} testID="InputForm.Input.Placeholder" />
      </Frame>
    );
  },
  function NumberPersonalization(props: ComponentFormProps) {
    const typed = (name: string, retired: string) => (text: string) => props.onChange({ [retired]: undefined, [name]: text === "" ? undefined : text });
    return (
      <div className="component-form component-form-row">
        <PlainField label={__("Mask")} value={textOf(props.mask)} onChangeText={(mask) => props.onChange({ mask: mask === "" ? undefined : mask })} testID="InputForm.Input.Mask" />
        <PlainField label={__("Min value")} value={textOf(props.minimum ?? props.minValue)} onChangeText={typed("minimum", "minValue")} testID="InputForm.Input.MinValue" />
        <PlainField label={__("Max value")} value={textOf(props.maximum ?? props.maxValue)} onChangeText={typed("maximum", "maxValue")} testID="InputForm.Input.MaxValue" />
      </div>
    );
  },
);

const Rating = withPersonalization(
  function RatingForm(props: ComponentFormProps) {
    const count = ratingStarCount(props.stars);
    return (
      <Frame props={props}>
        <div className="component-form-stars" role="radiogroup" aria-label={__("Stars")}>
          {Array.from({ length: count }, (_, index) => (
            <button key={index} type="button" role="radio" aria-checked={false} aria-label={String(index + 1)} className="component-form-star" data-testid={`InputForm.Rating.Star.${index + 1}`} onClick={() => props.onChange({ stars: index + 1 })}>
              <Star size={22} />
            </button>
          ))}
        </div>
      </Frame>
    );
  },
  function RatingPersonalization(props: ComponentFormProps) {
    return <NumberField label={__("Stars")} value={ratingStarCount(props.stars)} read={(text) => ratingStarCount(text)} onValue={(stars) => props.onChange({ stars })} testID="InputForm.Input.Stars" />;
  },
);

type ChoiceKind = "select" | "checklist" | "dropdown";

function choiceForm(kind: ChoiceKind): Form {
  return function ChoiceForm(props: ComponentFormProps) {
    const options = optionList(props.options);
    const marker = kind === "select" ? () => <span className="component-form-radio" /> : kind === "checklist" ? () => <span className="component-form-box" /> : undefined;
    const list = <OptionList options={options} marker={marker} onChange={(next) => props.onChange({ options: next })} />;
    return (
      <Frame props={props}>
        {kind === "dropdown" ? (
          <>
            <div className="component-form-inactive">{options[0] || __("Select an option")}</div>
            <div className="component-form-framed">{list}</div>
          </>
        ) : (
          list
        )}
      </Frame>
    );
  };
}

const DATE_TYPES: readonly { value: DateKind; label: () => string }[] = [
  { value: "year", label: () => __("Year") },
  { value: "month", label: () => __("Year & Month") },
  { value: "date", label: () => __("Year, Month & Day") },
  { value: "time", label: () => __("Time") },
  { value: "datetime", label: () => __("Date & Time") },
];

function DateForm(props: ComponentFormProps) {
  return (
    <Frame props={props}>
      <ChoiceField
        label={__("Date type")}
        value={dateKindOf(props.type)}
        choices={DATE_TYPES.map((type) => ({ value: type.value, label: type.label() }))}
        onChoose={(type) => props.onChange({ type })}
        testID="InputForm.Select.DateType"
      />
      <div className="component-form-inactive">{DATE_KINDS[dateKindOf(props.type)].placeholder()}</div>
    </Frame>
  );
}

function DateTimeForm(props: ComponentFormProps) {
  return (
    <Frame props={props}>
      <div className="component-form-inactive">{__("Select date & time")}</div>
    </Frame>
  );
}

function SignatureForm(props: ComponentFormProps) {
  return (
    <Frame props={props}>
      <div className="component-form-inactive component-form-signature">{__("Click to Sign")}</div>
      <div className="component-form-inactive-actions">
        <span>{__("Switch to Text")}</span>
        <span>{__("Clear")}</span>
      </div>
    </Frame>
  );
}

function ColorForm(props: ComponentFormProps) {
  const color = textOf(props.value ?? props.defaultColor);
  return (
    <Frame props={props}>
      <div className="component-form-label-row">
        <span className="component-form-swatch" style={{ background: color || "#000000" }} data-testid="InputForm.Color.Swatch" />
        <PlainField value={color} placeholder="#000000" onChangeText={(value) => props.onChange({ defaultColor: undefined, value })} testID="InputForm.Input.Color" />
      </div>
    </Frame>
  );
}

const Upload = withPersonalization(
  function UploadForm(props: ComponentFormProps) {
    return (
      <Frame props={props}>
        <div className="component-form-inactive">{__("Upload file")}</div>
        <div className="component-form-inactive-actions">
          <span>{__("Uploaded file")}</span>
          <span>{textOf(props.mediaType) || __("File")}</span>
        </div>
      </Frame>
    );
  },
  function UploadPersonalization(props: ComponentFormProps) {
    return <PlainField label={__("Media Type")} value={textOf(props.mediaType)} onChangeText={(mediaType) => props.onChange({ mediaType: mediaType === "" ? "File" : mediaType })} testID="InputForm.Input.MediaType" />;
  },
);

const Select = choiceForm("select");
const Dropdown = choiceForm("dropdown");
const Checklist = choiceForm("checklist");

export {
  Text,
  TextArea,
  Select,
  Dropdown,
  Checklist,
  DateForm as Date,
  DateTimeForm as DateTime,
  Slider,
  Counter,
  NumberInput as Number,
  Rating,
  SignatureForm as Signature,
  ColorForm as Color,
  Upload,
};
