"use client";

import { Text, YStack } from "tamagui";
import { useMdxPreview } from "@/documents/runtime/contexts";
import { __ } from "@/i18n/localisation";
import { classifyEmbed, EMBED_PERMISSIONS } from "./embedAddress";
import { FramePlaceholder } from "./FramePlaceholder";
import { useFrameReachable } from "./frameReachable";
import { SandboxedFrame } from "./SandboxedFrame";

export function Embed({ label, url }: { label?: string; url?: unknown }) {
  const preview = useMdxPreview();
  const target = classifyEmbed(url);
  const reachable = useFrameReachable(preview || target === null ? null : target.src);
  return (
    <YStack testID="Embed" marginVertical="$3" gap="$2">
      {preview || target === null ? (
        <FramePlaceholder testID="Embed.Placeholder" label={label || __("Embedded content")} />
      ) : !reachable ? (
        <FramePlaceholder
          testID="Embed.Unavailable"
          label={target.kind === "other" ? __("This content could not be loaded. Check your connection.") : __("The video could not be loaded. Check your connection.")}
        />
      ) : (
        <YStack borderRadius="$2" overflow="hidden">
          <SandboxedFrame
            testID="Embed.Frame"
            src={target.src}
            title={label || `${target.kind}-embed`}
            allow={EMBED_PERMISSIONS[target.kind]}
            allowFullScreen
            referrerPolicy="strict-origin-when-cross-origin"
            style={{ aspectRatio: "16 / 9" }}
          />
        </YStack>
      )}
      {label ? (
        <Text testID="Embed.Label" fontSize="$5" fontWeight="500">
          {label}
        </Text>
      ) : null}
    </YStack>
  );
}
