"use client";

import { Check } from "lucide-react";
import type { ReactNode } from "react";
import { Checkbox, Label, SizableText, XStack, YStack, type CheckboxProps, type SizeTokens } from "tamagui";

export interface CheckboxFieldProps extends Omit<CheckboxProps, "checked" | "onCheckedChange" | "size" | "value" | "id"> {
  label?: ReactNode;
  value?: boolean;
  onChangeValue?: (checked: boolean) => void;
  size?: SizeTokens;
  id?: string;
  testID?: string;
  description?: ReactNode;
}

/** A labelled checkbox. */
export function CheckboxField({ label, value = false, onChangeValue, size = "$4", id, testID, description, ...props }: CheckboxFieldProps) {
  const controlId = id ?? testID;
  return (
    <YStack paddingHorizontal="$2">
      <XStack alignItems="center" gap="$2">
        {label ? (
          <Label htmlFor={controlId} size={size}>
            {label}
          </Label>
        ) : null}
        <Checkbox id={controlId} testID={testID} size={size} checked={value} onCheckedChange={(checked) => onChangeValue?.(checked === true)} {...props}>
          <Checkbox.Indicator>
            <Check size={14} />
          </Checkbox.Indicator>
        </Checkbox>
      </XStack>
      {description ? (
        <SizableText size="$3" color="$color10">
          {description}
        </SizableText>
      ) : null}
    </YStack>
  );
}
