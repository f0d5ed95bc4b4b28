"use client";

import { MapPin } from "lucide-react";
import { Text, YStack } from "tamagui";

/** What stands in a frame's place in preview mode or when there is nothing to frame. */
export function FramePlaceholder({ testID, height, label, pin = false }: { testID: string; height?: number; label: string; pin?: boolean }) {
  return (
    <YStack testID={testID} height={height} aspectRatio={height ? undefined : 16 / 9} borderRadius="$2" backgroundColor="$color3" alignItems="center" justifyContent="center" gap="$2">
      {pin ? <MapPin size={24} /> : null}
      <Text fontSize="$4" color="$color10">
        {label}
      </Text>
    </YStack>
  );
}
