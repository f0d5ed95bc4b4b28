"use client";

import { cloneElement, isValidElement, useState, type ReactElement } from "react";
import { Paragraph, SizableText, Tooltip as KitTooltip, XStack, type PopperProps } from "tamagui";
import { useMediaQuery } from "@/ui/useMediaQuery";

export interface TooltipProps {
  label: string;
  /** A key shown as a badge beside the label. */
  shortcut?: string;
  placement?: PopperProps["placement"];
  delay?: number;
  children: ReactElement;
}

/** A key badge, as the tooltip and the navigation show it. */
export function KeyBadge({ children, testID }: { children: string; testID?: string }) {
  return (
    <SizableText
      testID={testID}
      size="$1"
      fontWeight="600"
      color="$color11"
      borderWidth={1}
      borderColor="$borderColor"
      borderRadius="$2"
      paddingHorizontal="$1.5"
      minWidth={18}
      textAlign="center"
    >
      {children}
    </SizableText>
  );
}

/** A label shown on hover where the pointer can hover; elsewhere only the element's accessible label. */
export function Tooltip({ label, shortcut, placement = "bottom", delay = 400, children }: TooltipProps) {
  const canHover = useMediaQuery("(hover: hover)");
  const [open, setOpen] = useState(false);
  // A press hides the label until the pointer leaves: what the press opens (a drawer, a menu) is not covered.
  const [pressed, setPressed] = useState(false);
  const labelled = isValidElement(children) ? cloneElement(children as ReactElement<{ "aria-label"?: string }>, { "aria-label": label }) : children;
  if (!canHover) return labelled;
  return (
    <KitTooltip placement={placement} delay={delay} restMs={40} offset={10} open={open && !pressed} onOpenChange={setOpen}>
      <KitTooltip.Trigger
        asChild
        onPointerDown={() => setPressed(true)}
        onPointerLeave={() => setPressed(false)}
      >
        {labelled}
      </KitTooltip.Trigger>
      <KitTooltip.Content
        zIndex={100000}
        paddingHorizontal="$2"
        paddingVertical="$1"
        enterStyle={{ opacity: 0, scale: 0.96 }}
        exitStyle={{ opacity: 0, scale: 0.96 }}
        transition="quick"
      >
        <XStack alignItems="center" gap="$2">
          <Paragraph size="$2">{label}</Paragraph>
          {shortcut ? <KeyBadge testID="Tooltip.Shortcut">{shortcut}</KeyBadge> : null}
        </XStack>
      </KitTooltip.Content>
    </KitTooltip>
  );
}
