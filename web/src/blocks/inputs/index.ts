import type { ComponentMap } from "@/documents/mdx/renderTree";
import { ChecklistInput, CheckboxInput, CounterInput, DropdownInput, RatingInput, SelectInput, SliderInput } from "./ChoiceInputs";
import { ColorInput } from "./ColorInput";
import { DateInput, DateTimeInput, TimeInput } from "./DateInput";
import { SignatureInput } from "./SignatureInput";
import { NumberInput, TextAreaInput, TextInput } from "./TextInputs";
import { UploadInput } from "./UploadInput";

export { FieldLabel, FieldWrapper } from "./FieldWrapper";

/** The form fields a document offers its readers. */
export const inputBlocks: ComponentMap = {
  Input: {
    Checkbox: CheckboxInput,
    Checklist: ChecklistInput,
    Color: ColorInput,
    Counter: CounterInput,
    Date: DateInput,
    DateTime: DateTimeInput,
    Dropdown: DropdownInput,
    Number: NumberInput,
    Rating: RatingInput,
    Select: SelectInput,
    Signature: SignatureInput,
    Slider: SliderInput,
    Text: TextInput,
    TextArea: TextAreaInput,
    Time: TimeInput,
    Upload: UploadInput,
  },
};
