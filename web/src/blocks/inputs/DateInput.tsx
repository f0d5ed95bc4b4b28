"use client";

import { pressOnEnterOrSpace } from "@/ui/keyboardPress";
import { useState } from "react";
import { XStack, YStack } from "tamagui";
import { __ } from "@/i18n/localisation";
import { useMountedNow } from "@/ui/useMountedNow";
import { Dropdown } from "@/ui/forms/Dropdown";
import { TextField } from "@/ui/forms/TextField";
import { DATE_KINDS, MONTH_NAMES, dateKindOf, pickMonth, platformInputValue, shownDate, storedFromPlatformInput, yearOptions, type DateKind } from "./dateFields";
import { FieldWrapper } from "./FieldWrapper";
import { fieldTestID, useInputField, type InputBlockProps, type InputField } from "./useInputField";

interface DateInputProps extends InputBlockProps {
  type?: string;
  placeholder?: string;
}


const NATIVE = { native: true as const };

function YearPicker({ field, placeholder, now }: { field: InputField; placeholder: string; now: Date | null }) {
  const stored = typeof field.value === "string" ? field.value : "";
  const years = yearOptions((now ?? new Date(0)).getFullYear(), stored);
  return (
    <Dropdown
      id={field.controlId}
      testID={`${field.name}-year`}
      value={stored || null}
      placeholder={placeholder}
      options={now ? years.map((year) => ({ value: String(year), label: String(year) })) : []}
      disabled={field.disabled}
      {...NATIVE}
      nativeSelectProps={{ "aria-label": field.label ?? placeholder }}
      onChangeValue={(year: string) => field.setValue(year)}
    />
  );
}

function MonthPicker({ field, now }: { field: InputField; now: Date | null }) {
  const stored = typeof field.value === "string" ? field.value : "";
  const [year, month] = /^\d{4}-\d{2}$/.test(stored) ? stored.split("-") : [null, null];
  const years = yearOptions((now ?? new Date(0)).getFullYear(), stored);
  const choose = (choice: { year?: string; month?: string }) => field.setValue(pickMonth(stored, choice, now ?? new Date()));
  return (
    <XStack gap="$2" alignItems="flex-end">
      <YStack minWidth={150} flex={1}>
        <Dropdown
          id={field.controlId}
          testID={`${field.name}-month`}
          value={month}
          placeholder={__("Select month")}
          options={MONTH_NAMES.map((name, index) => ({ value: String(index + 1).padStart(2, "0"), label: name }))}
          disabled={field.disabled}
          {...NATIVE}
          nativeSelectProps={{ "aria-label": __("Select month") }}
          onChangeValue={(picked: string) => choose({ month: picked })}
        />
      </YStack>
      <YStack width={120}>
        <Dropdown
          testID={`${field.name}-month-year`}
          value={year}
          placeholder={__("Year")}
          options={now ? years.map((entry) => ({ value: String(entry), label: String(entry) })) : []}
          disabled={field.disabled}
          {...NATIVE}
          nativeSelectProps={{ "aria-label": __("Year") }}
          onChangeValue={(picked: string) => choose({ year: picked })}
        />
      </YStack>
    </XStack>
  );
}

/** A read-only field that opens the web view's own date or time input below it. */
function PlatformPicker({ field, kind, placeholder, now }: { field: InputField; kind: DateKind; placeholder: string; now: Date | null }) {
  const [open, setOpen] = useState(false);
  const platformInput = DATE_KINDS[kind].platformInput!;
  return (
    <YStack gap="$2">
      <YStack
        testID={`${field.name}-trigger`}
        cursor={field.disabled ? "default" : "pointer"}
        onPress={() => {
          if (!field.disabled) setOpen((shown) => !shown);
        }}
      >
        {/* The field takes the keyboard (Enter or Space opens the picker); a press anywhere on it, the pointer. */}
        <YStack pointerEvents="none">
          <TextField
            id={field.controlId}
            aria-haspopup="dialog"
            onKeyDown={pressOnEnterOrSpace(() => !field.disabled && setOpen((shown) => !shown))}
            editable={false} disabled={field.disabled} value={shownDate(field.value, kind)} placeholder={placeholder} />
        </YStack>
      </YStack>
      {open && now ? (
        <YStack testID={`${field.name}-picker-panel`}>
          <input
            type={platformInput}
            aria-label={placeholder}
            defaultValue={platformInputValue(field.value, kind, now)}
            onChange={(event) => {
              const stored = storedFromPlatformInput(event.target.value, kind);
              if (stored === null) return;
              field.setValue(stored);
              setOpen(false);
            }}
            style={{ fontSize: 16, padding: 10, borderRadius: 8, border: "1px solid var(--borderColor)", background: "var(--background)", color: "var(--color)" }}
          />
        </YStack>
      ) : null}
    </YStack>
  );
}

function DateField(props: DateInputProps & { kind: DateKind }) {
  const field = useInputField(props, "");
  const now = useMountedNow();
  const placeholder = props.placeholder ?? DATE_KINDS[props.kind].placeholder();
  let control;
  if (props.kind === "year") control = <YearPicker field={field} placeholder={placeholder} now={now} />;
  else if (props.kind === "month") control = <MonthPicker field={field} now={now} />;
  else control = <PlatformPicker field={field} kind={props.kind} placeholder={placeholder} now={now} />;
  return (
    <FieldWrapper label={field.label} required={field.required} disabled={field.disabled} error={field.error} htmlFor={field.controlId} testID={fieldTestID(field)}>
      {control}
    </FieldWrapper>
  );
}

export function DateInput({ type, ...props }: DateInputProps) {
  return <DateField {...props} kind={dateKindOf(type)} />;
}

export function DateTimeInput(props: Omit<DateInputProps, "type">) {
  return <DateField {...props} kind="datetime" />;
}

export function TimeInput(props: Omit<DateInputProps, "type">) {
  return <DateField {...props} kind="time" />;
}
