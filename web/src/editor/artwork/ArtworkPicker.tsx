"use client";

import { Trash2, Upload } from "lucide-react";
import { useRef, useState, type ReactElement } from "react";
import { SizableText, Spinner, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { MediaInput, type MediaInputHandle, type PreparedImage } from "@/data/uploads/MediaInput";
import { __ } from "@/i18n";
import { ModalDialog } from "@/ui/overlays/ModalDialog";
import { ArtworkCropper } from "./ArtworkCropper";
import { AVATAR_EMOJI_PRESETS, AVATAR_ICON_PRESETS, COVER_ILLUSTRATION_PRESETS, type ArtworkKind, type ArtworkRecord, type ArtworkRole } from "@/documents/artwork/artwork";
import ArtworkView from "@/documents/artwork/ArtworkView";
import { ARTWORK_ASPECTS } from "./crop";
import { errorText } from "@/feedback/errorText";

export interface ArtworkPickerProps {
  artwork?: ArtworkRecord | null;
  artworkRole: ArtworkRole;
  onChange: (artwork: ArtworkRecord | null) => void;
  open: boolean;
  onOpenChange: (open: boolean) => void;
  trigger?: ReactElement;
}

/** The presets of a role, in the order they are offered. */
function artworkPresets(role: ArtworkRole): { kind: ArtworkKind; key: string; label: string }[] {
  if (role === "COVER") return COVER_ILLUSTRATION_PRESETS.map(({ key, label }) => ({ kind: "ILLUSTRATION", key, label }));
  return [...AVATAR_EMOJI_PRESETS.map(({ key, label }) => ({ kind: "EMOJI" as const, key, label })), ...AVATAR_ICON_PRESETS.map(({ key, label }) => ({ kind: "ICON" as const, key, label }))];
}

export function ArtworkPicker({ artwork, artworkRole, onChange, open, onOpenChange, trigger }: ArtworkPickerProps) {
  const cover = artworkRole === "COVER";
  const [uploading, setUploading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const chooser = useRef<MediaInputHandle>(null);
  // A chosen picture waits here, with the answer to its upload step, until it is cropped or dropped.
  const [cropping, setCropping] = useState<{ file: File; done: (image: PreparedImage | null) => void } | null>(null);
  const endCrop = (image: PreparedImage | null) => {
    cropping?.done(image);
    setCropping(null);
  };
  const choose = (next: ArtworkRecord | null) => {
    onChange(next);
    onOpenChange(false);
  };
  const changeOpen = (next: boolean) => {
    if (!next) endCrop(null);
    onOpenChange(next);
  };
  return (
    <ModalDialog
      open={open}
      onOpenChange={changeOpen}
      trigger={trigger}
      title={cover ? __("Document cover") : __("Document avatar")}
      description={cover ? __("Choose an illustration or upload a 3:1 image.") : __("Choose an emoji, icon, or upload a square image.")}
      contentProps={{ width: 560, maxWidth: "92%" }}
    >
      <YStack gap="$3">
        {cropping ? <ArtworkCropper key={`${cropping.file.name}:${cropping.file.lastModified}`} file={cropping.file} aspect={ARTWORK_ASPECTS[artworkRole]} onDone={endCrop} /> : null}
        <XStack display={cropping ? "none" : "flex"} flexWrap="wrap" gap="$2" maxHeight={440} overflow="scroll">
          {artworkPresets(artworkRole).map(({ kind, key, label }) => {
            const pressed = artwork?.kind === kind && artwork?.presetKey === key;
            return (
              <YStack
                key={key}
                testID={`ArtworkPicker.Preset.${key}`}
                role="button"
                aria-label={__(label)}
                aria-pressed={pressed}
                width={64}
                height={64}
                borderRadius="$4"
                overflow="hidden"
                cursor="pointer"
                borderWidth={pressed ? 2 : 1}
                borderColor={pressed ? "$color10" : "$borderColor"}
                onPress={() => choose({ kind, presetKey: key, role: artworkRole })}
              >
                <ArtworkView artwork={{ kind, presetKey: key, role: artworkRole }} artworkRole={artworkRole} width="100%" height="100%" />
              </YStack>
            );
          })}
        </XStack>
        <XStack display={cropping ? "none" : "flex"} gap="$2" alignItems="center">
          <Button
            testID="ArtworkPicker.Upload"
            disabled={uploading}
            icon={uploading ? <Spinner /> : <Upload size={16} />}
            onPress={() => {
              setError(null);
              chooser.current?.openImageLibrary();
            }}
          >
            {uploading ? __("Uploading…") : __("Upload image")}
          </Button>
          {artwork ? (
            <Button testID="ArtworkPicker.Remove" chromeless icon={<Trash2 size={16} />} onPress={() => choose(null)}>
              {__("Remove")}
            </Button>
          ) : null}
        </XStack>
        {error ? (
          <SizableText testID="ArtworkPicker.Error" size="$2" color="$red10">
            {error}
          </SizableText>
        ) : null}
        <MediaInput
          ref={chooser}
          mediaType="Image"
          prepareImage={(file) => new Promise((done) => setCropping({ file, done }))}
          onLoading={(asset) => setUploading(!!asset)}
          onError={(failure) => setError(errorText(failure, __("Artwork could not be uploaded.")))}
          onUploadSuccess={(record) =>
            choose({ id: record.id, height: record.height, kind: "UPLOAD", mimeType: record.mimeType, role: artworkRole, size: record.size, uri: record.localUri || record.uri, width: record.width })
          }
        />
      </YStack>
    </ModalDialog>
  );
}
