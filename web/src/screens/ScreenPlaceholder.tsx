"use client";

import { Paragraph, Spinner, YStack } from "tamagui";
import { __ } from "@/i18n";

/** What a screen shows until its content is there. */
export function ScreenPlaceholder({ label }: { label?: string }) {
  return (
    <YStack testID="ScreenPlaceholder" flexGrow={1} alignItems="center" justifyContent="center" gap="$3" padding="$8">
      <Spinner color="$color10" />
      {label !== undefined && <Paragraph color="$color10">{label}</Paragraph>}
    </YStack>
  );
}

/** The placeholder of a screen that is loading the documents it lists. */
export function DocumentsLoadingPlaceholder() {
  return <ScreenPlaceholder label={__("Loading documents...")} />;
}
