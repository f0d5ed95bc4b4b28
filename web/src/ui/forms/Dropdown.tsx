"use client";

import { Check, ChevronDown, ChevronUp } from "lucide-react";
import { useId, type ChangeEvent, type ComponentType, type ReactNode, type SelectHTMLAttributes } from "react";
import { getTokenValue, Label, Select, SizableText, XStack, YStack, type SizeTokens } from "tamagui";
import { iconColor } from "@/ui/iconColor";
import { dismissKeyboard as dismissOnScreenKeyboard } from "@/ui/keyboard";
import { fontSizeOf } from "@/ui/tokenSteps";
import { SELECT_CONTENT_STYLE } from "./controlStyles";

type OptionIcon = ComponentType<{ size?: number; color?: string }>;

interface DropdownOption {
  value: string;
  label: string;
  icon?: OptionIcon;
  description?: ReactNode;
}

type NativeSelectProps = SelectHTMLAttributes<HTMLSelectElement> & { "aria-label"?: string };

export interface DropdownProps {
  value?: string | string[] | null;
  options: DropdownOption[];
  // A method, so a caller may take the narrower type of its own option values.
  onChangeValue?(value: string | string[]): void;
  label?: ReactNode;
  contentLabel?: ReactNode;
  description?: ReactNode;
  placeholder?: string;
  icon?: OptionIcon;
  size?: SizeTokens;
  multiple?: boolean;
  id?: string;
  testID?: string;
  dismissKeyboard?: boolean;
  native?: boolean | string | string[];
  nativeSelectProps?: NativeSelectProps;
  triggerProps?: Record<string, unknown> & { "aria-label"?: string };
  valueProps?: Record<string, unknown>;
  viewportProps?: Record<string, unknown>;
  sheetOverlayProps?: Record<string, unknown>;
  disabled?: boolean;
}

/** Whether the platform's own select element is drawn. */
function usesNativeSelect(native: DropdownProps["native"], nativeSelectProps: unknown): boolean {
  const wanted = native === true || native === "web" || (Array.isArray(native) && native.includes("web"));
  return wanted && !!nativeSelectProps;
}

const asList = (value: DropdownProps["value"]): string[] => (Array.isArray(value) ? value : value ? [value] : []);

/** A single-choice picker (or several choices with `multiple`). */
export function Dropdown({
  value,
  options,
  onChangeValue,
  label,
  contentLabel,
  description,
  placeholder,
  icon,
  size = "$5",
  multiple,
  id,
  testID,
  dismissKeyboard = true,
  native,
  nativeSelectProps,
  triggerProps,
  valueProps,
  viewportProps,
  disabled,
}: DropdownProps) {
  const generated = useId();
  const controlId = id ?? testID ?? generated;
  const labelId = `${controlId}-label`;
  const chosen = asList(value);
  const chosenOption = options.find((option) => option.value === chosen[0]);
  const ShownIcon = chosenOption?.icon ?? icon;
  const fontPixels = fontSizeOf(size);
  const labelPart = label ? (
    <Label id={labelId} htmlFor={controlId} size="$4" color="$color11">
      {label}
    </Label>
  ) : null;
  const descriptionPart = description ? (
    <SizableText size="$2" color="$color10">
      {description}
    </SizableText>
  ) : null;

  if (usesNativeSelect(native, nativeSelectProps)) {
    const { onChange, "aria-label": nativeLabel, ...selectProps } = nativeSelectProps!;
    return (
      <YStack gap="$1.5">
        {labelPart}
        <XStack position="relative" alignItems="center">
          {ShownIcon ? (
            <XStack position="absolute" left={getTokenValue("$4", "space")} pointerEvents="none" zIndex={1}>
              <ShownIcon size={fontPixels} color={iconColor("$color11")} />
            </XStack>
          ) : null}
          <select
            id={controlId}
            data-testid={testID ?? "Dropdown.NativeSelect"}
            aria-label={nativeLabel ?? triggerProps?.["aria-label"]}
            aria-labelledby={label ? labelId : undefined}
            multiple={multiple}
            disabled={disabled}
            value={multiple ? chosen : (chosen[0] ?? "")}
            onChange={(event: ChangeEvent<HTMLSelectElement>) => {
              const picked = Array.from(event.target.selectedOptions, (option) => option.value);
              onChangeValue?.(multiple ? picked : event.target.value);
              onChange?.(event);
            }}
            style={{
              width: "100%",
              height: 48,
              borderRadius: 8,
              border: "1px solid var(--borderColor)",
              background: "var(--background)",
              color: "var(--color)",
              fontSize: fontPixels,
              paddingLeft: ShownIcon ? 44 : 14,
              paddingRight: 44,
              appearance: "none",
            }}
            {...selectProps}
          >
            {placeholder && !multiple ? (
              <option value="" disabled>
                {placeholder}
              </option>
            ) : null}
            {options.map((option) => (
              <option key={option.value} value={option.value}>
                {option.label}
              </option>
            ))}
          </select>
          <XStack position="absolute" right={14} pointerEvents="none">
            <ChevronDown size={16} color={iconColor("$color11")} />
          </XStack>
        </XStack>
        {descriptionPart}
      </YStack>
    );
  }

  const choose = (picked: string) => {
    if (!multiple) {
      onChangeValue?.(picked);
      return;
    }
    onChangeValue?.(chosen.includes(picked) ? chosen.filter((entry) => entry !== picked) : [...chosen, picked]);
  };
  const itemTestID = (optionValue: string) => (testID ? `${testID}.Item:${optionValue}` : `Dropdown.Item:${optionValue}`);
  const shownText = multiple ? chosen.map((entry) => options.find((option) => option.value === entry)?.label ?? entry).join(", ") : chosenOption?.label;

  return (
    <YStack gap="$1.5">
      {labelPart}
      <Select
        id={controlId}
        value={multiple ? (chosen[0] ?? "") : (chosen[0] ?? "")}
        onValueChange={choose}
        onOpenChange={() => {
          if (dismissKeyboard) dismissOnScreenKeyboard();
        }}
        disablePreventBodyScroll
      >
        <Select.Trigger
          testID={testID ?? "Dropdown.Trigger"}
          aria-labelledby={label ? labelId : undefined}
          backgroundColor="$color1"
          borderRadius="$4"
          height={size}
          paddingHorizontal="$3"
          disabled={disabled}
          icon={ShownIcon ? <ShownIcon size={fontPixels} /> : undefined}
          iconAfter={<ChevronDown size={16} />}
          {...triggerProps}
        >
          {shownText ? (
            <SizableText flex={1} size={size as never} {...valueProps}>
              {shownText}
            </SizableText>
          ) : (
            <Select.Value flex={1} placeholder={placeholder} {...valueProps} />
          )}
        </Select.Trigger>
        <Select.Content>
          <Select.ScrollUpButton alignItems="center" justifyContent="center" height="$3">
            <ChevronUp size={16} />
          </Select.ScrollUpButton>
          <Select.Viewport
            zIndex={SELECT_CONTENT_STYLE.zIndex}
            backgroundColor="$background"
            borderWidth="$0.5"
            borderColor="$borderColor"
            borderRadius="$4"
            minWidth={200}
            enterStyle={{ opacity: 0, y: -10 }}
            exitStyle={{ opacity: 0, y: 10 }}
            {...viewportProps}
          >
            <Select.Group>
              {(contentLabel ?? label) ? <Select.Label>{contentLabel ?? label}</Select.Label> : null}
              {options.map((option, index) => {
                const OptionIconPart = option.icon;
                return (
                  <Select.Item key={option.value} index={index} value={option.value} testID={itemTestID(option.value)}>
                    <XStack flex={1} alignItems="center" gap="$2">
                      {OptionIconPart ? <OptionIconPart size={16} /> : null}
                      <YStack flex={1}>
                        <Select.ItemText size="$5">{option.label}</Select.ItemText>
                        {option.description ? <SizableText color="$color10">{option.description}</SizableText> : null}
                      </YStack>
                      {chosen.includes(option.value) ? <Check size={16} /> : null}
                    </XStack>
                  </Select.Item>
                );
              })}
            </Select.Group>
          </Select.Viewport>
          <Select.ScrollDownButton alignItems="center" justifyContent="center" height="$3">
            <ChevronDown size={16} />
          </Select.ScrollDownButton>
        </Select.Content>
      </Select>
      {descriptionPart}
    </YStack>
  );
}
