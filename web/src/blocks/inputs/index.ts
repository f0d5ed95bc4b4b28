import { createModuleLoader, lazyBlock } from "@/blocks/lazyBlock";
import type { ComponentMap } from "@/documents/mdx/renderTree";

;

const choiceInputs = createModuleLoader(() => import("./ChoiceInputs"));
const colorInput = createModuleLoader(() => import("./ColorInput"));
const dateInputs = createModuleLoader(() => import("./DateInput"));
const signatureInput = createModuleLoader(() => import("./SignatureInput"));
const textInputs = createModuleLoader(() => import("./TextInputs"));
const uploadInput = createModuleLoader(() => import("./UploadInput"));

/** The form fields a document offers its readers, each loaded when a document first uses it. */
export const inputBlocks: ComponentMap = {
  Input: {
    Checkbox: lazyBlock(choiceInputs, "CheckboxInput", "Input.Checkbox"),
    Checklist: lazyBlock(choiceInputs, "ChecklistInput", "Input.Checklist"),
    Color: lazyBlock(colorInput, "ColorInput", "Input.Color"),
    Counter: lazyBlock(choiceInputs, "CounterInput", "Input.Counter"),
    Date: lazyBlock(dateInputs, "DateInput", "Input.Date"),
    DateTime: lazyBlock(dateInputs, "DateTimeInput", "Input.DateTime"),
    Dropdown: lazyBlock(choiceInputs, "DropdownInput", "Input.Dropdown"),
    Number: lazyBlock(textInputs, "NumberInput", "Input.Number"),
    Rating: lazyBlock(choiceInputs, "RatingInput", "Input.Rating"),
    Select: lazyBlock(choiceInputs, "SelectInput", "Input.Select"),
    Signature: lazyBlock(signatureInput, "SignatureInput", "Input.Signature"),
    Slider: lazyBlock(choiceInputs, "SliderInput", "Input.Slider"),
    Text: lazyBlock(textInputs, "TextInput", "Input.Text"),
    TextArea: lazyBlock(textInputs, "TextAreaInput", "Input.TextArea"),
    Time: lazyBlock(dateInputs, "TimeInput", "Input.Time"),
    Upload: lazyBlock(uploadInput, "UploadInput", "Input.Upload"),
  },
};
