"use client";

import { createElement, isValidElement, type ComponentType, type ReactElement, type ReactNode } from "react";
import { SizableText, XStack, type FontSizeTokens, type XStackProps } from "tamagui";
import { Button } from "@/ui/forms/Button";
import type { Href } from "@/routing/href";
import LinkButton from "@/routing/RouterLink";
import { Tooltip } from "@/ui/overlays/Tooltip";
import { useMediaQuery } from "@/ui/useMediaQuery";

interface SegmentedItem {
  value: string;
  label?: ReactNode;
  title?: string;
  icon?: ComponentType<{ size?: number }> | ReactElement;
  href?: Href;
  accessibilityLabel?: string;
  expanded?: boolean;
  disabled?: boolean;
  flex?: number;
  width?: number;
  testID?: string;
  /** The pointer enters, the item takes the focus, or a press begins. */
  onIntent?: () => void;
}

export interface SegmentedControlProps extends Omit<XStackProps, "onChange" | "role" | "items"> {
  items: SegmentedItem[];
  value?: string;
  onChange?: (value: string) => void;
  role?: "group" | "tablist";
  disabled?: boolean;
  fontSize?: FontSizeTokens;
  collapseLabels?: boolean;
}

/** Whether pressing an item reports its value. */
function segmentPressChanges(item: SegmentedItem, value: string | undefined, role: "group" | "tablist", disabled: boolean): boolean {
  if (item.href !== undefined || item.disabled || disabled) return false;
  return !(role === "tablist" && item.value === value);
}

/** A row of mutually exclusive buttons or tabs. */
export function SegmentedControl({
  items,
  value,
  onChange,
  role = "group",
  disabled = false,
  fontSize = "$4",
  collapseLabels = false,
  ...rowProps
}: SegmentedControlProps) {
  const wide = useMediaQuery("(min-width: 1024px)", true);
  const showLabels = !collapseLabels || wide;

  return (
    <XStack
      role={role}
      backgroundColor="$color3"
      borderWidth={1}
      borderColor="$color4"
      borderRadius="$4"
      padding="$1"
      gap="$1"
      {...rowProps}
    >
      {items.map((item) => {
        const selected = item.value === value;
        const iconElement = !item.icon
          ? undefined
          : isValidElement(item.icon)
            ? item.icon
            : createElement(item.icon as ComponentType<{ size?: number }>, { size: 16 });
        const aria =
          role === "tablist"
            ? { role: "tab" as const, "aria-selected": selected }
            : item.href !== undefined
              ? { "aria-current": selected ? ("page" as const) : undefined }
              : { "aria-pressed": selected };
        const common = {
          testID: item.testID,
          size: "$3" as const,
          height: "$3" as const,
          borderRadius: "$3" as const,
          flex: item.flex,
          width: item.width,
          disabled: item.disabled || disabled,
          "aria-label": item.accessibilityLabel,
          "aria-expanded": item.expanded,
          backgroundColor: selected ? ("$color1" as const) : ("transparent" as const),
          hoverStyle: { backgroundColor: "$color2" as const },
          pressStyle: { backgroundColor: "$color5" as const },
          focusVisibleStyle: { outlineWidth: 2, outlineStyle: "solid" as const, outlineColor: "$blue9" as const },
          icon: iconElement,
          onHoverIn: item.onIntent,
          onFocus: item.onIntent,
          onPressIn: item.onIntent,
          ...aria,
        };
        const label =
          item.label !== undefined && showLabels ? (
            <SizableText size={fontSize} numberOfLines={1} color={selected ? "$color12" : "$color11"} fontWeight={selected ? "600" : "400"}>
              {item.label}
            </SizableText>
          ) : null;
        const control =
          item.href !== undefined ? (
            <LinkButton {...common} href={item.href}>
              {label}
            </LinkButton>
          ) : (
            <Button
              {...common}
              onPress={() => {
                if (segmentPressChanges(item, value, role, disabled)) onChange?.(item.value);
              }}
            >
              {label}
            </Button>
          );
        return item.title ? (
          <Tooltip key={item.value} label={item.title}>
            {control}
          </Tooltip>
        ) : (
          <XStack key={item.value} flex={item.flex}>
            {control}
          </XStack>
        );
      })}
    </XStack>
  );
}
