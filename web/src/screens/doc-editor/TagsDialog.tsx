"use client";

import { X } from "lucide-react";
import { useState } from "react";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n";
import { TextField } from "@/ui/forms/TextField";
import { ModalDialog } from "@/ui/overlays/ModalDialog";
import { addTag, removeTagAt } from "./tags";

export function TagList({ tags, onChange, disabled }: { tags: string[]; onChange?: (tags: string[]) => void; disabled?: boolean }) {
  return (
    <XStack flexWrap="wrap" gap="$2" testID="DocForm.TagList">
      {tags.map((tag, index) => (
        <XStack key={`${tag}:${index}`} alignItems="center" gap="$1" paddingHorizontal="$2" paddingVertical="$1" borderRadius="$10" backgroundColor="$color4">
          <SizableText size="$2">{tag}</SizableText>
          {onChange ? (
            <Button size="$1" circular chromeless disabled={disabled} aria-label={__("Remove %s", tag)} icon={<X size={12} />} onPress={() => onChange(removeTagAt(tags, index))} />
          ) : null}
        </XStack>
      ))}
    </XStack>
  );
}

function TagEditor({ tags, onChange, disabled }: { tags: string[]; onChange: (tags: string[]) => void; disabled?: boolean }) {
  const [text, setText] = useState("");
  const [error, setError] = useState<string | null>(null);
  const add = () => {
    const result = addTag(tags, text);
    if (!result) return;
    if ("error" in result) {
      setError(__("This tag already exists."));
      return;
    }
    onChange(result.tags);
    setText("");
  };
  return (
    <YStack testID="DocForm.Tags" gap="$3">
      <XStack gap="$2" alignItems="flex-start">
        <YStack flex={1}>
          <TextField
            testID="DocForm.Tags.Input"
            placeholder={__("Add a tag")}
            value={text}
            disabled={disabled}
            onChangeText={(next) => {
              setText(next);
              setError(null);
            }}
            onSubmitEditing={add}
          />
        </YStack>
        <Button testID="DocForm.Tags.Add" disabled={disabled || !text.trim()} onPress={add}>
          {__("Add")}
        </Button>
      </XStack>
      {error ? (
        <SizableText role="alert" size="$2" color="$red10">
          {error}
        </SizableText>
      ) : null}
      <TagList tags={tags} onChange={onChange} disabled={disabled} />
    </YStack>
  );
}

export function TagsDialog({ open, onOpenChange, tags, onChange, disabled }: { open: boolean; onOpenChange: (open: boolean) => void; tags: string[]; onChange: (tags: string[]) => void; disabled?: boolean }) {
  return (
    <ModalDialog open={open} onOpenChange={onOpenChange} title={__("Document tags")} contentProps={{ width: 560, maxWidth: "92%" }}>
      <TagEditor tags={tags} onChange={onChange} disabled={disabled} />
    </ModalDialog>
  );
}
