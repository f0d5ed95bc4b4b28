"use client";

import startCase from "lodash/startCase";
import { SizableText, XStack, YStack } from "tamagui";
import { __ } from "@/i18n/localisation";
import { getSubmitInteractionValues } from "./submitRecords";

const blank = (value: unknown) => typeof value !== "string" || value.trim() === "";

/** A stored value as a record shows it. */
export function formatRecordValue(value: unknown): string {
  if (value === null || value === undefined || value === "") return "-";
  if (value === true) return __("Yes");
  if (value === false) return __("No");
  if (Array.isArray(value)) return value.length === 0 ? "-" : value.map(formatRecordValue).join(", ");
  if (typeof value === "object") {
    const { name, originalName, mode, paths, text } = value as Record<string, unknown>;
    if (!blank(name)) return String(name);
    if (!blank(originalName)) return String(originalName);
    if (mode === "draw" || Array.isArray(paths) || typeof text === "string") return __("Signature provided");
    return JSON.stringify(value);
  }
  const collapsed = String(value).replace(/\s+/g, " ").trim();
  return collapsed === "" ? "-" : collapsed;
}

/** A field name as a record shows it: words split at case changes, spaces and punctuation, each capitalised. */
export const recordFieldName = (name: string): string => startCase(name);

/** A submit record's values, one line each. */
export function SubmitInteractionDetail({ content }: { content: unknown }) {
  const values = getSubmitInteractionValues(content) ?? {};
  return (
    <YStack gap="$1" testID="SubmitInteractionDetail">
      {Object.entries(values).map(([name, value]) => (
        <XStack key={name} gap="$2" flexWrap="wrap">
          <SizableText size="$3" fontWeight="600" color="$color11">
            {recordFieldName(name)}
          </SizableText>
          <SizableText size="$3" color="$color12" flexShrink={1}>
            {formatRecordValue(value)}
          </SizableText>
        </XStack>
      ))}
    </YStack>
  );
}
