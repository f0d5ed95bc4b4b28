"use client";

import { MapPin } from "lucide-react";
import { Text, XStack, YStack } from "tamagui";
import { useMdxPreview } from "@/documents/runtime/contexts";
import { __ } from "@/i18n/localisation";
import { mapEmbedAddress } from "./embedAddress";
import { FramePlaceholder } from "./FramePlaceholder";
import { useFrameReachable } from "./frameReachable";
import { SandboxedFrame } from "./SandboxedFrame";

const MAP_HEIGHT = 220;


export function MapBlock({ label, latitude, longitude, zoom }: { label?: string; latitude?: unknown; longitude?: unknown; zoom?: unknown }) {
  const preview = useMdxPreview();
  const address = mapEmbedAddress(latitude, longitude, zoom);
  const reachable = useFrameReachable(preview ? null : address);
  return (
    <YStack testID="Map" marginVertical="$3" gap="$2">
      {preview || address === null ? (
        <FramePlaceholder testID="Map.Placeholder" height={MAP_HEIGHT} label={label || __("Map")} pin />
      ) : !reachable ? (
        <FramePlaceholder testID="Map.Unavailable" height={MAP_HEIGHT} label={__("The map could not be loaded. Check your connection.")} pin />
      ) : (
        <YStack borderRadius={8} overflow="hidden">
          <SandboxedFrame
            testID="Map.Frame"
            src={address}
            title={label || __("Map")}
            loading="lazy"
            referrerPolicy="no-referrer-when-downgrade"
            style={{ height: MAP_HEIGHT }}
          />
        </YStack>
      )}
      {label ? (
        <XStack testID="Map.Label" justifyContent="center" alignItems="center" gap="$1">
          <MapPin size={12} />
          <Text fontSize="$3">{label}</Text>
        </XStack>
      ) : null}
    </YStack>
  );
}
