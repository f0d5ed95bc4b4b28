"use client";

import type { ComponentType, ReactNode } from "react";
import { H3, Paragraph, YStack } from "tamagui";
import { iconColor } from "@/ui/iconColor";

export interface EmptyStateProps {
  icon?: ComponentType<{ size?: number; color?: string; "aria-hidden"?: boolean }>;
  title?: ReactNode;
  description?: ReactNode;
  children?: ReactNode;
  testID?: string;
}

/** What a list or screen shows when it has nothing. */
export function EmptyState({ icon: Icon, title, description, children, testID }: EmptyStateProps) {
  return (
    <YStack testID={testID} alignItems="center" justifyContent="center" minHeight={280} paddingHorizontal="$4" paddingVertical="$6" gap="$3">
      {Icon ? <Icon size={40} color={iconColor("$color10")} aria-hidden /> : null}
      {title ? (
        <H3 size="$5" fontWeight="600" textAlign="center" maxWidth={300}>
          {title}
        </H3>
      ) : null}
      {description ? (
        <Paragraph color="$color11" textAlign="center" maxWidth={320}>
          {description}
        </Paragraph>
      ) : null}
      {children}
    </YStack>
  );
}
