"use client";

import { useState } from "react";
import { useInputRegistration } from "@/documents/form/fieldRegistration";

/** The properties every input kind shares. */
export interface InputBlockProps {
  label?: string;
  name?: string;
  id?: string;
  /** The initial value. */
  value?: unknown;
  required?: boolean;
  disabled?: boolean;
  /** Called with every new value before it is stored. */
  onChange?: (value: unknown) => void;
}

export interface InputField {
  name: string;
  value: unknown;
  error: string | null;
  setValue: (value: unknown) => void;
  /** The id of the control, for its label. */
  controlId: string;
  label?: string;
  required: boolean;
  disabled: boolean;
}

/** Registers an input block in the document's form and gives it its value; outside a form it keeps its own. */
export function useInputField(props: InputBlockProps, defaultValue: unknown): InputField {
  const initialValue = props.value !== undefined ? props.value : defaultValue;
  const registration = useInputRegistration({ name: props.name, id: props.id, label: props.label, required: props.required, initialValue });
  const [ownValue, setOwnValue] = useState<unknown>(initialValue);
  const inForm = registration.isSubmitField;
  // Until the field has registered, the form holds no value for it yet; it shows its initial value meanwhile.
  const value = inForm ? (registration.value !== undefined ? registration.value : initialValue) : ownValue;
  const setValue = (next: unknown) => {
    props.onChange?.(next);
    if (inForm) registration.updateValue(next);
    else setOwnValue(next);
  };
  return {
    name: registration.finalName,
    value,
    error: registration.error,
    setValue,
    controlId: `input-${registration.finalName}`,
    label: props.label,
    required: props.required === true,
    disabled: props.disabled === true,
  };
}

export const fieldTestID = (field: InputField) => `InputField.${field.name}`;
