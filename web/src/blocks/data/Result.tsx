"use client";

import { Text, YStack } from "tamagui";
import { useDocumentFormSelection } from "@/documents/form/DocumentFormState";
import { evaluateFormula, formatFormulaResult } from "./formula";

export interface ResultProps {
  formula?: string;
  label?: string;
  prefix?: string;
  suffix?: string;
}

const noValues: Readonly<Record<string, unknown>> = {};

/** The formula's value over the form, or "—" when it has none. */
function resultText({ formula, prefix, suffix }: ResultProps, values: Readonly<Record<string, unknown>>): string {
  const value = formatFormulaResult(evaluateFormula(formula, values));
  return value === null ? "—" : `${prefix ?? ""}${value}${suffix ?? ""}`;
}

/** A computed number: framed under its label, or without one as a chip inside the surrounding text. */
export function Result(props: ResultProps) {
  const text = useDocumentFormSelection((form) => resultText(props, form.getSnapshot().values), resultText(props, noValues));
  if (!props.label) {
    return (
      <Text testID="Result.Value" backgroundColor="$color3" borderRadius="$3" paddingHorizontal="$1.5">
        {text}
      </Text>
    );
  }
  return (
    <YStack testID="Result" gap="$2" marginVertical="$2">
      <Text fontSize="$4" fontWeight="500">
        {props.label}
      </Text>
      <YStack borderWidth={1} borderColor="$borderColor" borderRadius="$3" padding="$3">
        <Text testID="Result.Value" fontSize="$5" fontWeight="600">
          {text}
        </Text>
      </YStack>
    </YStack>
  );
}
// Without a label the value flows inside the paragraph around it.
Object.assign(Result, { inline: (props: Record<string, unknown>) => !props.label });
