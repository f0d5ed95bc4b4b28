"use client";

import type { ReactNode } from "react";
import { Label, SizableText, YStack } from "tamagui";
import { DISABLED_CONTROL_LABEL_COLOR } from "@/ui/forms/controlStyles";

interface FieldLabelProps {
  children: ReactNode;
  required?: boolean;
  disabled?: boolean;
  /** The control the label names. */
  htmlFor?: string;
}

function FieldLabel({ children, required, disabled, htmlFor }: FieldLabelProps) {
  return (
    <Label htmlFor={htmlFor} fontWeight="500" size="$4" lineHeight="$4" color={disabled ? DISABLED_CONTROL_LABEL_COLOR : "$color12"}>
      {children}
      {required ? " *" : null}
    </Label>
  );
}

export interface FieldWrapperProps {
  label?: ReactNode;
  required?: boolean;
  disabled?: boolean;
  error?: string | null;
  htmlFor?: string;
  testID?: string;
  children: ReactNode;
}

/** The frame of an input block: the label above the control, the error below it. */
export function FieldWrapper({ label, required, disabled, error, htmlFor, testID, children }: FieldWrapperProps) {
  return (
    <YStack testID={testID} width="100%" marginBottom="$2" gap="$1">
      {label ? (
        <FieldLabel required={required} disabled={disabled} htmlFor={htmlFor}>
          {label}
        </FieldLabel>
      ) : null}
      {children}
      {error ? (
        <SizableText testID={testID ? `${testID}.Error` : undefined} role="alert" size="$2" color="$red10">
          {error}
        </SizableText>
      ) : null}
    </YStack>
  );
}
