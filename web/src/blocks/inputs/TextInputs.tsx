"use client";

import { SizableText, XStack } from "tamagui";
import { TextField } from "@/ui/forms/TextField";
import { applyMask } from "@/ui/forms/mask";
import { FieldWrapper } from "./FieldWrapper";
import { numberRange, readNumber, textAreaRows, typedNumber } from "./inputValues";
import { isPrefixMask, shownMaskedText } from "./maskDisplay";
import { fieldTestID, useInputField, type InputBlockProps, type InputField } from "./useInputField";

interface TextLikeProps extends InputBlockProps {
  placeholder?: string;
  mask?: string;
}

const asText = (value: unknown): string => (typeof value === "string" ? value : typeof value === "number" ? String(value) : "");

/** A prefix mask stands at the left of the field, which itself is not masked. */
function prefixView(mask: string | undefined) {
  if (!isPrefixMask(mask)) return undefined;
  return () => (
    <XStack paddingLeft="$3">
      <SizableText size="$5" color="$color11">
        {mask}
      </SizableText>
    </XStack>
  );
}

function Frame({ field, children }: { field: InputField; children: React.ReactNode }) {
  return (
    <FieldWrapper label={field.label} required={field.required} disabled={field.disabled} error={field.error} htmlFor={field.controlId} testID={fieldTestID(field)}>
      {children}
    </FieldWrapper>
  );
}

export function TextInput(props: TextLikeProps) {
  const field = useInputField(props, "");
  const { mask, placeholder } = props;
  const tokenMask = mask && !isPrefixMask(mask) ? mask : undefined;
  return (
    <Frame field={field}>
      <TextField
        id={field.controlId}
        testID="text-input"
        value={shownMaskedText(asText(field.value), mask)}
        placeholder={placeholder}
        disabled={field.disabled}
        mask={tokenMask}
        leftView={prefixView(mask)}
        onChangeText={(text) => field.setValue(text)}
      />
    </Frame>
  );
}

interface TextAreaProps extends Omit<TextLikeProps, "mask"> {
  rows?: number | string;
}

export function TextAreaInput(props: TextAreaProps) {
  const field = useInputField(props, "");
  const rows = textAreaRows(props.rows);
  return (
    <Frame field={field}>
      <TextField
        id={field.controlId}
        testID="textarea-input"
        multiline
        numberOfLines={rows}
        minHeight={rows * 24}
        value={asText(field.value)}
        placeholder={props.placeholder}
        disabled={field.disabled}
        onChangeText={(text) => field.setValue(text)}
      />
    </Frame>
  );
}

interface NumberInputProps extends TextLikeProps {
  minimum?: number | string;
  maximum?: number | string;
}

/** The text a number field shows for its stored number. */
function shownNumber(value: unknown, mask: string | undefined): string {
  const number = readNumber(value);
  if (number === null) return "";
  if (isPrefixMask(mask)) return number === 0 ? "" : String(number);
  return mask ? shownMaskedText(applyMask(String(number), mask).masked, mask) : String(number);
}

export function NumberInput(props: NumberInputProps) {
  const field = useInputField(props, "");
  const { mask, placeholder } = props;
  const range = numberRange(props.minimum, props.maximum, { minimum: 0, maximum: Infinity });
  const tokenMask = mask && !isPrefixMask(mask) ? mask : undefined;
  const store = (text: string) => {
    const next = typedNumber(text, range);
    if (next !== undefined) field.setValue(next);
  };
  return (
    <Frame field={field}>
      <TextField
        id={field.controlId}
        testID="number-input"
        inputMode="decimal"
        value={shownNumber(field.value, mask)}
        placeholder={placeholder}
        disabled={field.disabled}
        mask={tokenMask}
        leftView={prefixView(mask)}
        onChangeText={(text, unmasked) => store(tokenMask ? (unmasked ?? "") : text)}
      />
    </Frame>
  );
}
