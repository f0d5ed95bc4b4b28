"use client";

import { useEffect } from "react";
import { Check, Minus, Plus, Star } from "lucide-react";
import { Checkbox, Label, RadioGroup, SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { iconColor } from "@/ui/iconColor";
import { DISABLED_CONTROL_OPACITY } from "@/ui/forms/controlStyles";
import { Dropdown } from "@/ui/forms/Dropdown";
import { FieldWrapper } from "./FieldWrapper";
import {
  checklistItems,
  clamp,
  counterStep,
  filledStars,
  isChecked,
  numberRange,
  optionTexts,
  ratingStarCount,
  readNumber,
  sliderPosition,
  toggleChecklistItem,
} from "./inputValues";
import { fieldTestID, useInputField, type InputBlockProps, type InputField } from "./useInputField";

function Frame({ field, children }: { field: InputField; children: React.ReactNode }) {
  return (
    <FieldWrapper label={field.label} required={field.required} disabled={field.disabled} error={field.error} htmlFor={field.controlId} testID={fieldTestID(field)}>
      <YStack opacity={field.disabled ? DISABLED_CONTROL_OPACITY : 1}>{children}</YStack>
    </FieldWrapper>
  );
}

interface RangeProps extends InputBlockProps {
  minimum?: number | string;
  maximum?: number | string;
  step?: number | string;
}

export function SliderInput(props: RangeProps) {
  const range = numberRange(props.minimum, props.maximum, { minimum: 0, maximum: 100 });
  const { minimum, maximum } = range;
  const initial = sliderPosition(props.value, 50, range);
  const field = useInputField({ ...props, value: initial }, initial);
  const step = readNumber(props.step) ?? 1;
  const position = sliderPosition(field.value, initial, range);
  const { value, setValue } = field;
  // A value kept from before the author narrowed the range is stored as the position the reader sees.
  useEffect(() => {
    const stored = readNumber(value);
    if (stored !== null && stored !== position) setValue(position);
  }, [value, position, setValue]);
  return (
    <Frame field={field}>
      <SizableText size="$5" fontWeight="700" testID="SliderInput.Value">
        {position}
      </SizableText>
      <input
        id={field.controlId}
        data-testid="slider-input"
        type="range"
        min={minimum}
        max={maximum}
        step={step}
        value={position}
        disabled={field.disabled}
        onChange={(event) => field.setValue(Number(event.target.value))}
        style={{ width: "100%", accentColor: "var(--blue10)" }}
      />
    </Frame>
  );
}

export function CounterInput(props: RangeProps) {
  const field = useInputField(props, 0);
  const range = numberRange(props.minimum, props.maximum, { minimum: 0, maximum: 10 });
  const current = clamp(readNumber(field.value) ?? range.minimum, range.minimum, range.maximum);
  const press = (delta: 1 | -1) => field.setValue(counterStep(current, delta, range));
  return (
    <Frame field={field}>
      <XStack alignItems="center" gap="$3">
        <Button
          testID="CounterInput.Minus"
          aria-label={__("Decrease")}
          circular
          icon={<Minus size={18} />}
          disabled={field.disabled || current <= range.minimum}
          onPress={() => press(-1)}
        />
        <SizableText testID="CounterInput.Value" size="$8" fontWeight="700" minWidth={48} textAlign="center">
          {current}
        </SizableText>
        <Button
          testID="CounterInput.Plus"
          aria-label={__("Increase")}
          circular
          icon={<Plus size={18} />}
          disabled={field.disabled || current >= range.maximum}
          onPress={() => press(1)}
        />
      </XStack>
    </Frame>
  );
}

export function RatingInput(props: InputBlockProps & { stars?: number | string }) {
  const field = useInputField(props, null);
  const count = ratingStarCount(props.stars);
  const filled = filledStars(field.value, count);
  return (
    <Frame field={field}>
      <XStack gap="$1" role="radiogroup" aria-label={field.label}>
        {Array.from({ length: count }, (_, index) => {
          const star = index + 1;
          const on = star <= filled;
          return (
            <Button
              key={star}
              testID={`RatingInput.Star.${star}`}
              role="radio"
              aria-checked={star === filled}
              aria-label={String(star)}
              chromeless
              circular
              disabled={field.disabled}
              icon={<Star size={26} color={iconColor(on ? "$blue10" : "$color8")} fill={on ? iconColor("$blue10") : "none"} />}
              onPress={() => field.setValue(star)}
            />
          );
        })}
      </XStack>
    </Frame>
  );
}

export function CheckboxInput(props: InputBlockProps) {
  const field = useInputField(props, "false");
  const checked = isChecked(field.value);
  return (
    <YStack testID={fieldTestID(field)} width="100%" marginBottom="$2" gap="$1">
      <XStack alignItems="center" gap="$2" opacity={field.disabled ? DISABLED_CONTROL_OPACITY : 1}>
        <Checkbox
          id={field.controlId}
          testID="checkbox-input"
          checked={checked}
          disabled={field.disabled}
          onCheckedChange={(next) => field.setValue(next === true)}
        >
          <Checkbox.Indicator>
            <Check size={14} />
          </Checkbox.Indicator>
        </Checkbox>
        {field.label ? (
          <Label htmlFor={field.controlId} fontWeight="500" size="$4" color={field.disabled ? "$color10" : "$color12"}>
            {field.label}
            {field.required ? " *" : null}
          </Label>
        ) : null}
      </XStack>
      {field.error ? (
        <SizableText role="alert" size="$2" color="$red10">
          {field.error}
        </SizableText>
      ) : null}
    </YStack>
  );
}

interface OptionsProps extends InputBlockProps {
  options?: unknown;
  placeholder?: string;
}

export function ChecklistInput(props: OptionsProps) {
  const field = useInputField(props, []);
  const ticked = checklistItems(field.value);
  return (
    <Frame field={field}>
      <YStack testID="ChecklistInput.OptionList">
        {optionTexts(props.options).map((option, index) => {
          const boxId = `checklist-${field.name}-${index}`;
          return (
            <XStack key={`${index}:${option}`} testID={`ChecklistInput.OptionRow.${index}`} minHeight={32} alignItems="center" gap="$2">
              <Checkbox
                id={boxId}
                checked={ticked.includes(option)}
                disabled={field.disabled}
                onCheckedChange={(next) => field.setValue(toggleChecklistItem(field.value, option, next === true))}
              >
                <Checkbox.Indicator>
                  <Check size={14} />
                </Checkbox.Indicator>
              </Checkbox>
              <Label htmlFor={boxId} size="$4" flex={1}>
                {option}
              </Label>
            </XStack>
          );
        })}
      </YStack>
    </Frame>
  );
}

export function SelectInput(props: OptionsProps) {
  const field = useInputField(props, "");
  const chosen = typeof field.value === "string" ? field.value : "";
  return (
    <Frame field={field}>
      <RadioGroup
        testID="SelectInput.OptionList"
        aria-label={field.label}
        value={chosen}
        disabled={field.disabled}
        onValueChange={(next) => field.setValue(next)}
      >
        {optionTexts(props.options).map((option, index) => {
          const radioId = `radio-${field.name}-${index}`;
          return (
            <XStack key={`${index}:${option}`} testID={`SelectInput.OptionRow.${index}`} minHeight={32} alignItems="center" gap="$2">
              <RadioGroup.Item id={radioId} value={option} aria-label={option}>
                <RadioGroup.Indicator />
              </RadioGroup.Item>
              <Label htmlFor={radioId} size="$4" flex={1}>
                {option}
              </Label>
            </XStack>
          );
        })}
      </RadioGroup>
    </Frame>
  );
}

export function DropdownInput(props: OptionsProps) {
  const field = useInputField(props, "");
  const options = optionTexts(props.options).map((option) => ({ value: option, label: option }));
  return (
    <Frame field={field}>
      <Dropdown
        id={field.controlId}
        testID="DropdownInput"
        value={typeof field.value === "string" && field.value !== "" ? field.value : null}
        options={options}
        placeholder={__("Select an option")}
        contentLabel={field.label}
        disabled={field.disabled}
        onChangeValue={(next: string) => field.setValue(next)}
      />
    </Frame>
  );
}
