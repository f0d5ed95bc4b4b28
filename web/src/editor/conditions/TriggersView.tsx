"use client";

import { Plus, Trash2 } from "lucide-react";
import type { ReactNode } from "react";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n";
import { Dropdown } from "@/ui/forms/Dropdown";
import { TextField } from "@/ui/forms/TextField";
import {
  defaultTrigger,
  normaliseTrigger,
  readTriggers,
  triggerActionDefinitions,
  triggerMethodOptions,
  triggersPatch,
  triggerTargetOptions,
  type Trigger,
  type TriggerAction,
} from "./triggers";

export interface TriggersViewProps {
  properties: Readonly<Record<string, unknown>>;
  compact?: boolean;
  testID?: string;
  onChange: (patch: { triggers: Trigger[] | undefined }) => void;
}

const native = { native: "web" as const, nativeSelectProps: {} };

function Row({ label, compact, children }: { label: string; compact: boolean; children: ReactNode }) {
  return (
    <XStack alignItems="center" gap="$2">
      <SizableText width={compact ? 60 : 84} size={compact ? "$2" : "$3"} color="$color11">
        {label}
      </SizableText>
      <YStack flex={1}>{children}</YStack>
    </XStack>
  );
}

/** The backend actions of an interactive component, each shown and written in normalised form. */
export function TriggersView({ properties, compact = false, testID = "JsxEditor.TriggersView", onChange }: TriggersViewProps) {
  const triggers = readTriggers(properties.triggers);
  const write = (next: Trigger[]) => onChange(triggersPatch(next));
  const update = (index: number, next: Trigger) => write(triggers.map((trigger, at) => (at === index ? next : trigger)));
  const setField = (index: number, field: string, value: string) => update(index, normaliseTrigger({ ...triggers[index], [field]: value }));
  const size = compact ? "$3" : "$4";

  return (
    <YStack testID={testID} gap="$3">
      {compact ? null : (
        <YStack gap="$1">
          <SizableText size="$5" fontWeight="600">
            {__("Triggers")}
          </SizableText>
          <SizableText size="$3" color="$color10">
            {__("Run backend actions after an interaction: webhooks, email, push notifications, or integrations.")}
          </SizableText>
        </YStack>
      )}
      {triggers.map((trigger, index) => (
        <YStack key={index} testID={`JsxEditor.Trigger.${index}`} gap="$2" padding="$2" borderWidth={1} borderColor="$borderColor" borderRadius="$3">
          <Row label={__("Action")} compact={compact}>
            <XStack alignItems="center" gap="$2">
              <YStack flex={1}>
                <Dropdown
                  {...native}
                  testID={`JsxEditor.Trigger.${index}.Action`}
                  size={size}
                  value={trigger.action}
                  options={triggerActionDefinitions.map((definition) => ({ value: definition.value, label: __(definition.label) }))}
                  onChangeValue={(action: TriggerAction) => update(index, defaultTrigger(action))}
                />
              </YStack>
              <Button
                testID={`JsxEditor.Trigger.Remove.${index}`}
                aria-label={__("Remove")}
                size="$2"
                chromeless
                icon={<Trash2 size={14} />}
                onPress={() => write(triggers.filter((_, at) => at !== index))}
              />
            </XStack>
          </Row>
          <TriggerFields trigger={trigger} index={index} compact={compact} size={size} onField={(field, value) => setField(index, field, value)} />
        </YStack>
      ))}
      <Button testID="JsxEditor.Trigger.Add" size={compact ? "$2" : "$3"} alignSelf="flex-start" icon={<Plus size={14} />} onPress={() => write([...triggers, defaultTrigger()])}>
        {compact ? __("Add action") : __("Add Trigger")}
      </Button>
    </YStack>
  );
}

interface TriggerFieldsProps {
  trigger: Trigger;
  index: number;
  compact: boolean;
  size: "$3" | "$4";
  onField: (field: string, value: string) => void;
}

function TriggerFields({ trigger, index, compact, size, onField }: TriggerFieldsProps) {
  const id = (field: string) => `JsxEditor.Trigger.${index}.${field}`;
  const targets = (all: boolean) =>
    triggerTargetOptions.filter((option) => all || option.value === "docOwner").map((option) => ({ value: option.value, label: __(option.label) }));
  switch (trigger.action) {
    case "webhook":
      return (
        <>
          <Row label={__("URL")} compact={compact}>
            <TextField testID={id("Url")} size={size} value={trigger.url} placeholder="https://" onChangeText={(text) => onField("url", text)} />
          </Row>
          <Row label={__("Method")} compact={compact}>
            <Dropdown
              {...native}
              testID={id("Method")}
              size={size}
              value={trigger.method}
              options={triggerMethodOptions.map((method) => ({ value: method, label: method }))}
              onChangeValue={(method: string) => onField("method", method)}
            />
          </Row>
        </>
      );
    case "email":
      return (
        <>
          <Row label={__("Target")} compact={compact}>
            <Dropdown {...native} testID={id("Target")} size={size} value={trigger.target} options={targets(true)} onChangeValue={(target: string) => onField("target", target)} />
          </Row>
          {trigger.target === "custom" ? (
            <Row label={__("To")} compact={compact}>
              <TextField testID={id("To")} size={size} value={trigger.to} placeholder="name@example.com" onChangeText={(text) => onField("to", text)} />
            </Row>
          ) : null}
        </>
      );
    case "pushNotification":
      return (
        <Row label={__("Target")} compact={compact}>
          <Dropdown {...native} testID={id("Target")} size={size} value={trigger.target} options={targets(false)} onChangeValue={(target: string) => onField("target", target)} />
        </Row>
      );
    case "integration":
      return (
        <>
          <Row label={__("Provider")} compact={compact}>
            <TextField testID={id("Provider")} size={size} value={trigger.provider} placeholder={__("Slack, Airtable, Zapier...")} onChangeText={(text) => onField("provider", text)} />
          </Row>
          <Row label={__("Connection")} compact={compact}>
            <TextField testID={id("Connection")} size={size} value={trigger.connectionId} placeholder={__("Connection ID")} onChangeText={(text) => onField("connectionId", text)} />
          </Row>
          <Row label={__("Resource")} compact={compact}>
            <TextField testID={id("Resource")} size={size} value={trigger.resource} placeholder={__("Lead, row, ticket, subscriber...")} onChangeText={(text) => onField("resource", text)} />
          </Row>
        </>
      );
  }
}
