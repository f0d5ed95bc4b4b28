"use client";

import { File as FileIcon } from "lucide-react";
import { useRef, useState } from "react";
import { SizableText, Spinner, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { MediaInput, type MediaInputHandle } from "@/data/uploads/MediaInput";
import { useMdxDocument } from "@/documents/runtime/contexts";
import { __ } from "@/i18n/localisation";
import { iconColor } from "@/ui/iconColor";
import { FieldWrapper } from "./FieldWrapper";
import { asUploadedFile, uploadAddress, uploadDescription, uploadTitle, type UploadedFile } from "./uploadCard";
import { fieldTestID, useInputField, type InputBlockProps } from "./useInputField";
import { errorText } from "@/feedback/errorText";

function FileCard({ file }: { file: UploadedFile }) {
  const description = uploadDescription(file);
  const address = uploadAddress(file);
  return (
    <XStack testID="upload-input-value" alignItems="center" gap="$3" padding="$3" borderWidth={1} borderColor="$borderColor" borderRadius="$4" backgroundColor="$color2">
      <FileIcon size={24} color={iconColor("$color11")} />
      <YStack flex={1} minWidth={0}>
        <SizableText size="$4" fontWeight="600" numberOfLines={1}>
          {uploadTitle(file) ?? __("Uploaded file")}
        </SizableText>
        {description ? (
          <SizableText size="$2" color="$color10" numberOfLines={1}>
            {description}
          </SizableText>
        ) : null}
        {address ? (
          <SizableText size="$2" color="$color10" numberOfLines={1}>
            {address}
          </SizableText>
        ) : null}
      </YStack>
    </XStack>
  );
}

const failureText = (error: unknown) => __("The file could not be uploaded: %s", errorText(error));

export function UploadInput(props: InputBlockProps & { mediaType?: string; private?: boolean }) {
  const field = useInputField(props, null);
  const doc = useMdxDocument();
  const picker = useRef<MediaInputHandle>(null);
  const [uploading, setUploading] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const file = asUploadedFile(field.value);
  const label = uploading ? __("Uploading...") : file ? __("Replace upload") : __("Upload file");
  return (
    <FieldWrapper
      label={field.label}
      required={field.required}
      disabled={field.disabled}
      error={failure ?? field.error}
      htmlFor={field.controlId}
      testID={fieldTestID(field)}
    >
      <XStack alignItems="center" gap="$2">
        {/* The label's control, so that a click on the label opens the chooser. Named by the label and then by
            itself (the label puts its own id first), so that the name still says what the button does. */}
        <Button
          testID="upload-input-open"
          id={field.controlId}
          aria-labelledby={field.controlId}
          aria-label={label}
          disabled={field.disabled || uploading}
          icon={uploading ? <Spinner testID="upload-input-loading" /> : undefined}
          onPress={() => {
            setFailure(null);
            picker.current?.open();
          }}
        >
          {label}
        </Button>
        {file && !uploading ? (
          <Button testID="upload-input-clear" theme="red" disabled={field.disabled} onPress={() => field.setValue(null)}>
            {__("Clear")}
          </Button>
        ) : null}
      </XStack>
      {uploading ? (
        <SizableText size="$2" color="$color10">
          {__("Uploading...")}
        </SizableText>
      ) : null}
      {file ? <FileCard file={file} /> : null}
      <MediaInput
        ref={picker}
        docId={doc?.id ?? undefined}
        fieldName={field.name}
        mediaType={props.mediaType ?? "File"}
        private={props.private === true}
        onLoading={(asset) => setUploading(asset !== null)}
        onUploadSuccess={(record) => field.setValue(record)}
        onError={(error) => setFailure(failureText(error))}
      />
    </FieldWrapper>
  );
}
