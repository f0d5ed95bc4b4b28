"use client";

import { BookOpen, CircleAlert, Info, Lightbulb, OctagonAlert, type LucideIcon } from "lucide-react";
import { isValidElement, type ReactNode } from "react";
import { XStack, YStack, type ColorTokens } from "tamagui";
import { MarkdownParagraph } from "@/blocks/markdown/MarkdownParagraph";
import { MarkdownText, withoutLayoutWhiteSpace } from "@/blocks/markdown/textStyle";
import { __ } from "@/i18n/localisation";
import { iconColor } from "@/ui/iconColor";

export type CalloutType = "info" | "warning" | "tip" | "danger" | "note";

export interface CalloutConfig {
  icon: LucideIcon;
  color: ColorTokens;
  background: ColorTokens;
  border: ColorTokens;
  /** The English title; shown through the catalogue. */
  title: string;
}

const config = (icon: LucideIcon, hue: string, title: string): CalloutConfig => ({
  icon,
  color: `$${hue}10` as ColorTokens,
  background: `$${hue}3` as ColorTokens,
  border: `$${hue}7` as ColorTokens,
  title,
});

export const CALLOUT_CONFIGS: Readonly<Record<CalloutType, CalloutConfig>> = {
  info: config(Info, "blue", "Info"),
  warning: config(OctagonAlert, "yellow", "Warning"),
  tip: config(Lightbulb, "green", "Tip"),
  danger: config(CircleAlert, "red", "Danger"),
  note: config(BookOpen, "purple", "Note"),
};

/** The type a callout is drawn as: an unknown or missing one is "info". */
export function calloutType(type: unknown): CalloutType {
  return typeof type === "string" && Object.hasOwn(CALLOUT_CONFIGS, type) ? (type as CalloutType) : "info";
}

// The titles as literal keys, so the catalogue check finds them.
const defaultTitles = (): Record<string, string> => ({
  Info: __("Info"),
  Warning: __("Warning"),
  Tip: __("Tip"),
  Danger: __("Danger"),
  Note: __("Note"),
});

/** No children: nothing; any element among them: a stack where texts become paragraphs; only text: one paragraph. */
function calloutBody(children: ReactNode): ReactNode {
  const items = withoutLayoutWhiteSpace(children).filter((child) => !(typeof child === "string" && child.trim() === ""));
  if (items.length === 0) return null;
  if (!items.some(isValidElement)) return <MarkdownParagraph>{items}</MarkdownParagraph>;
  return (
    <YStack>
      {items.map((child, index) => (typeof child === "string" || typeof child === "number" ? <MarkdownParagraph key={index}>{child}</MarkdownParagraph> : child))}
    </YStack>
  );
}

export function Callout({ label, type, children }: { label?: string; type?: unknown; children?: ReactNode }) {
  const kind = calloutType(type);
  const chosen = CALLOUT_CONFIGS[kind];
  const Icon = chosen.icon;
  return (
    <YStack
      testID="Callout"
      data-type={kind}
      backgroundColor={chosen.background}
      borderLeftWidth="$1"
      borderLeftColor={chosen.border}
      borderRadius="$3"
      paddingHorizontal="$4"
      paddingVertical="$3"
      marginVertical="$3"
    >
      <XStack alignItems="center" gap="$2">
        <Icon size={16} color={iconColor(chosen.color)} />
        <MarkdownText testID="Callout.Title" fontWeight="700" fontSize="$4" color={chosen.color}>
          {label || defaultTitles()[chosen.title]}
        </MarkdownText>
      </XStack>
      {calloutBody(children)}
    </YStack>
  );
}
