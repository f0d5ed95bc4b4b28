"use client";

import { Paragraph, Spinner, YStack } from "tamagui";

/** What a screen shows until its content is there. */
export function ScreenPlaceholder({ label }: { label?: string }) {
  return (
    <YStack testID="ScreenPlaceholder" flexGrow={1} alignItems="center" justifyContent="center" gap="$3" padding="$8">
      <Spinner color="$color10" />
      {label !== undefined && <Paragraph color="$color10">{label}</Paragraph>}
    </YStack>
  );
}
