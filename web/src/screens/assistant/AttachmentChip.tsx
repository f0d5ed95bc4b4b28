"use client";

// An attachment as a chip: an image as a small picture, anything else by its kind and name; pressing it opens the
// uploaded file in the user's default program.
import { useMutation } from "@apollo/client";
import { FileAudio, FileText, FileVideo } from "lucide-react";
import { Progress, SizableText, XStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { openMediaFile } from "@/data";
import { CreateMediaDownloadUrl } from "@/data/operations";
import type { CreateMediaDownloadUrlMutation } from "@/data/uploads/privateMedia";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n";
import type { ChatAttachment } from "./chatModel";

const KIND_ICONS = { audio: FileAudio, video: FileVideo } as const;

export interface AttachmentChipProps {
  name: string;
  mimeType: string;
  /** The uploaded file; none while it is still on its way. */
  attachment: ChatAttachment | null;
  /** Upload progress from 0 to 100 while uploading. */
  progress?: number | null;
  onRemove?: () => void;
}

export function AttachmentChip({ name, mimeType, attachment, progress = null, onRemove }: AttachmentChipProps) {
  const [createDownloadUrl] = useMutation(CreateMediaDownloadUrl);
  const picture = mimeType.startsWith("image/") ? (attachment?.localUri ?? attachment?.uri) : null;
  const Icon = KIND_ICONS[attachment?.kind as keyof typeof KIND_ICONS] ?? FileText;
  const open = async () => {
    if (!attachment) return;
    try {
      await openMediaFile({ id: attachment.id, uri: attachment.uri || undefined }, createDownloadUrl as unknown as CreateMediaDownloadUrlMutation);
    } catch {
      Toast.show(__("Unable to open the file."), { type: "error" });
    }
  };
  return (
    <XStack testID="AIAssistant.Attachment" alignItems="center" gap="$1.5" padding="$1" borderRadius={12} backgroundColor="$color3">
      <XStack
        testID="AIAssistant.Attachment.Open"
        role="button"
        aria-label={__("Open %s", name)}
        aria-disabled={!attachment}
        alignItems="center"
        gap="$1.5"
        cursor={attachment ? "pointer" : "default"}
        onPress={() => void open()}
      >
        {picture ? (
          <img src={picture} alt={name} width={80} height={80} style={{ borderRadius: 12, objectFit: "cover" }} />
        ) : (
          <XStack alignItems="center" gap="$1" paddingHorizontal="$1.5">
            <Icon size={14} />
            <SizableText size="$2" numberOfLines={1}>
              {name}
            </SizableText>
          </XStack>
        )}
      </XStack>
      {progress !== null ? (
        <Progress size="$1" width={40} value={progress} aria-label={`${progress}%`}>
          <Progress.Indicator />
        </Progress>
      ) : null}
      {onRemove ? (
        <Button size="$1" circular chromeless aria-label={__("Remove")} onPress={onRemove}>
          ×
        </Button>
      ) : null}
    </XStack>
  );
}
