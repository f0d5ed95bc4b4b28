"use client";

// Where the author writes a request: the prompt, the chosen components and attachments, send and stop, and the
// credits left on a personal plan.
import { ArrowUp, Paperclip, Square } from "lucide-react";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { MediaInput } from "@/data";
import { getComponentPickerSections } from "@/editor/picker/componentCategories";
import { __ } from "@/i18n";
import { resolveHref } from "@/routing/href";
import { CheckboxField } from "@/ui/forms/CheckboxField";
import { TextField } from "@/ui/forms/TextField";
import { Menu } from "@/ui/overlays/Menu";
import { AttachmentChip } from "./AttachmentChip";
import { ComponentChip } from "./AssistantMessage";
import type { UploadSheet } from "./attachmentRules";
import type { AttachmentSheet, PendingAttachment } from "./useAttachments";

const LOW_CREDITS = 3;

function ComponentSelection({ selected, onChange }: { selected: string[]; onChange: (components: string[]) => void }) {
  const toggle = (names: string[], on: boolean) => onChange(on ? [...new Set([...selected, ...names])] : selected.filter((name) => !names.includes(name)));
  return (
    <YStack gap="$2" maxHeight={320} overflow="scroll" padding="$2">
      {getComponentPickerSections().map((section) => {
        const names = section.subComponents.map((item) => item.componentName);
        return (
          <YStack key={section.key} gap="$1">
            <CheckboxField label={__(section.name)} value={names.every((name) => selected.includes(name))} onChangeValue={(on) => toggle(names, on)} testID={`AIAssistant.Section.${section.key}`} />
            {section.subComponents.map((item) => (
              <YStack key={item.componentName} paddingLeft="$4">
                <CheckboxField label={__(item.name)} value={selected.includes(item.componentName)} onChangeValue={(on) => toggle([item.componentName], on)} testID={`AIAssistant.Select.${item.componentName}`} />
              </YStack>
            ))}
          </YStack>
        );
      })}
    </YStack>
  );
}

function CreditsButton({ remaining, signedIn }: { remaining: number; signedIn: boolean }) {
  const low = remaining <= LOW_CREDITS;
  const upgrade = signedIn ? "/plans" : resolveHref({ pathname: "/signin", params: { redirect: "/plans" } });
  const shown = low ? `${remaining} ${__("left · Upgrade")}` : `${remaining} ${__("left")}`;
  return (
    <Menu
      testID="AIAssistant.Credits"
      title={__("Assistant credits")}
      description={__("%s credits remaining today.", remaining)}
      trigger={
        <Button testID="AIAssistant.Button.Credits" size="$2" chromeless aria-label={`${shown}: ${__("%s assistant credits remaining", remaining)}`}>
          <SizableText size="$2" color={low ? "$blue10" : "$color10"}>
            {shown}
          </SizableText>
        </Button>
      }
      items={[{ title: __("Upgrade plan"), href: upgrade, testID: "AIAssistant.Credits.Upgrade" }]}
    />
  );
}

export interface AssistantComposerProps {
  prompt: string;
  onPromptChange: (prompt: string) => void;
  placeholder: string;
  editable: boolean;
  components: string[];
  onComponentsChange: (components: string[]) => void;
  attachments: PendingAttachment[];
  sheets: AttachmentSheet[];
  onChooseFiles: (sheet: UploadSheet) => void;
  onRemoveAttachment: (key: string) => void;
  generating: boolean;
  canSend: boolean;
  onSend: () => void;
  onStop: () => void;
  credits: { remaining: number; signedIn: boolean } | null;
}

export function AssistantComposer(props: AssistantComposerProps) {
  const { prompt, onPromptChange, placeholder, editable, components, onComponentsChange, attachments, sheets, onChooseFiles, onRemoveAttachment, generating, canSend, onSend, onStop, credits } = props;
  const sheet = (kind: UploadSheet) => () => onChooseFiles(kind);
  return (
    <YStack gap="$2" padding="$2" borderRadius="$5" borderWidth={1} borderColor="$borderColor" backgroundColor="$background">
      {components.length > 0 || attachments.length > 0 ? (
        <XStack flexWrap="wrap" gap="$1.5">
          {components.map((name) => (
            <ComponentChip key={name} name={name} onRemove={() => onComponentsChange(components.filter((other) => other !== name))} />
          ))}
          {attachments.map((item) => (
            <AttachmentChip key={item.key} name={item.name} mimeType={item.mimeType} attachment={item.attachment} progress={item.attachment ? null : item.progress} onRemove={() => onRemoveAttachment(item.key)} />
          ))}
        </XStack>
      ) : null}
      <TextField
        testID="AIAssistant.Input.Prompt"
        aria-label={__("Prompt")}
        multiline
        borderWidth={0}
        maxHeight={200}
        value={prompt}
        placeholder={placeholder}
        editable={editable}
        onChangeText={onPromptChange}
        onKeyPress={(event: { nativeEvent: { key: string; shiftKey?: boolean }; preventDefault?: () => void }) => {
          if (event.nativeEvent.key === "Enter" && !event.nativeEvent.shiftKey) {
            event.preventDefault?.();
            if (canSend) onSend();
          }
        }}
      />
      <XStack alignItems="center" justifyContent="space-between">
        <XStack alignItems="center" gap="$1">
          <Menu
            testID="AIAssistant.AttachMenu"
            trigger={<Button testID="AIAssistant.Button.Attach" size="$2" circular chromeless aria-label={__("Add attachment or component")} icon={<Paperclip size={16} />} />}
            items={[
              { title: __("Media"), onSelect: sheet("media"), testID: "AIAssistant.Attach.Media" },
              { title: __("Audio"), onSelect: sheet("audio"), testID: "AIAssistant.Attach.Audio" },
              { title: __("Files"), onSelect: sheet("files"), testID: "AIAssistant.Attach.Files" },
            ]}
          >
            <ComponentSelection selected={components} onChange={onComponentsChange} />
          </Menu>
          {credits ? <CreditsButton remaining={credits.remaining} signedIn={credits.signedIn} /> : null}
        </XStack>
        {generating ? (
          <Button testID="AIAssistant.Button.Stop" size="$3" circular theme="red" aria-label={__("Stop")} icon={<Square size={14} />} onPress={onStop} />
        ) : (
          <Button testID="AIAssistant.Button.Generate" size="$3" circular theme="blue" aria-label={__("Send")} disabled={!canSend} opacity={canSend ? 1 : 0.5} icon={<ArrowUp size={16} />} onPress={onSend} />
        )}
      </XStack>
      {sheets.map((entry) => (
        <MediaInput key={entry.kind} ref={entry.ref} {...entry.props} />
      ))}
    </YStack>
  );
}
