"use client";

import { Pencil } from "lucide-react";
import { useState } from "react";
import { XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n";
import type { ArtworkRecord, ArtworkRole } from "@/documents/artwork/artwork";
import { ArtworkPicker } from "./ArtworkPicker";
import ArtworkView from "@/documents/artwork/ArtworkView";

export interface DocArtworkHeaderProps {
  avatar?: ArtworkRecord | null;
  cover?: ArtworkRecord | null;
  name?: string | null;
  editable?: boolean;
  controlsVisible?: boolean;
  overlayControls?: boolean;
  onAvatarChange?: (artwork: ArtworkRecord | null) => void;
  onCoverChange?: (artwork: ArtworkRecord | null) => void;
  onAddTag?: () => void;
  onPickerOpenChange?: (open: boolean) => void;
  onArtworkPickerRequest?: (role: ArtworkRole) => void;
}

/** Where the add controls stand: over the cover, at the header's top right, or in a row of their own. */
export function controlsPlacement({ hasAvatar, hasCover, hasTagAction, overlayControls }: { hasAvatar: boolean; hasCover: boolean; hasTagAction: boolean; overlayControls?: boolean }): "cover" | "corner" | "row" {
  if (hasCover && (!hasAvatar || hasTagAction)) return "cover";
  if (hasAvatar || hasCover || overlayControls) return "corner";
  return "row";
}

export function DocArtworkHeader({ avatar, cover, name, editable = false, controlsVisible = false, overlayControls, onAvatarChange, onCoverChange, onAddTag, onPickerOpenChange, onArtworkPickerRequest }: DocArtworkHeaderProps) {
  const [picker, setPicker] = useState<ArtworkRole | null>(null);
  const [focused, setFocused] = useState(false);
  const openPicker = (role: ArtworkRole) => {
    if (onArtworkPickerRequest) return onArtworkPickerRequest(role);
    setPicker(role);
    onPickerOpenChange?.(true);
  };
  const closePicker = () => {
    setPicker(null);
    onPickerOpenChange?.(false);
  };
  const hasControls = editable && (!avatar || !cover || !!onAddTag);
  const visible = controlsVisible || focused || picker !== null;
  const placement = controlsPlacement({ hasAvatar: !!avatar, hasCover: !!cover, hasTagAction: !!onAddTag, overlayControls });
  const controls = hasControls ? (
    <XStack
      testID="DocArtworkHeader.Controls"
      gap="$2"
      opacity={visible ? 1 : 0}
      pointerEvents={visible ? "auto" : "none"}
      onFocusCapture={() => setFocused(true)}
      onBlurCapture={() => setFocused(false)}
      // A row of its own keeps its height while hidden, so nothing under it moves when it shows.
      {...(placement === "row" ? { height: 44, alignItems: "center" } : { position: "absolute", top: "$2", right: placement === "cover" && cover && editable ? 52 : "$2", zIndex: 2 })}
      style={{ transition: "opacity 150ms ease-out" }}
    >
      {!avatar ? (
        <Button testID="DocArtworkHeader.AddAvatar" size="$2" onPress={() => openPicker("AVATAR")}>
          {__("Add avatar")}
        </Button>
      ) : null}
      {!cover ? (
        <Button testID="DocArtworkHeader.AddCover" size="$2" onPress={() => openPicker("COVER")}>
          {__("Add cover")}
        </Button>
      ) : null}
      {onAddTag ? (
        <Button testID="DocArtworkHeader.AddTag" size="$2" onPress={onAddTag}>
          {__("Add tag")}
        </Button>
      ) : null}
    </XStack>
  ) : null;

  return (
    <YStack testID="DocArtworkHeader" position="relative" gap="$2">
      {cover ? (
        <YStack position="relative" borderRadius="$6" overflow="hidden" style={{ aspectRatio: "3" }}>
          <ArtworkView testID="DocArtworkHeader.CoverVisual" artwork={cover} artworkRole="COVER" fallbackSeed={name} width="100%" height="100%" />
          {editable ? <Button testID="DocArtworkHeader.Cover" position="absolute" top="$2" right="$2" size="$3" circular aria-label={__("Change cover")} icon={<Pencil size={14} />} onPress={() => openPicker("COVER")} /> : null}
        </YStack>
      ) : null}
      {avatar ? (
        <YStack position="relative" width={72} height={72} marginTop={cover ? -36 : 0} marginLeft="$3">
          <ArtworkView testID="DocArtworkHeader.AvatarVisual" artwork={avatar} artworkRole="AVATAR" fallbackSeed={name} width={72} height={72} borderRadius="$5" borderWidth={4} borderColor="$background" />
          {editable ? <Button testID="DocArtworkHeader.Avatar" position="absolute" bottom={-6} right={-6} size="$2" circular aria-label={__("Change avatar")} icon={<Pencil size={12} />} onPress={() => openPicker("AVATAR")} /> : null}
        </YStack>
      ) : null}
      {controls}
      {picker && !onArtworkPickerRequest ? (
        <ArtworkPicker
          open
          onOpenChange={(open) => (open ? undefined : closePicker())}
          artworkRole={picker}
          artwork={picker === "COVER" ? cover : avatar}
          onChange={(next) => (picker === "COVER" ? onCoverChange : onAvatarChange)?.(next)}
        />
      ) : null}
    </YStack>
  );
}
