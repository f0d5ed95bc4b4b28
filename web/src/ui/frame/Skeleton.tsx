"use client";

import type { ReactNode } from "react";
import { YStack } from "tamagui";

export interface SkeletonProps {
  show?: boolean;
  width?: number | string;
  height?: number | string;
  radius?: number | "round" | "square";
}

const radiusOf = (radius: SkeletonProps["radius"]) => (radius === "round" ? 1000 : radius === "square" ? 0 : radius);

/** A placeholder box with a sweeping highlight. */
function SkeletonBox({ show = true, width, height = "1em", radius = 8 }: SkeletonProps) {
  if (!show) return null;
  return (
    <YStack
      testID="Skeleton"
      position="relative"
      overflow="hidden"
      backgroundColor="$color4"
      borderRadius={radiusOf(radius)}
      style={{ width, height }}
    >
      <div className="skeleton-shimmer" />
    </YStack>
  );
}

function SkeletonGroup({ show = true, children }: { show?: boolean; children?: ReactNode }) {
  if (!show) return null;
  return <YStack>{children}</YStack>;
}

export const Skeleton = Object.assign(SkeletonBox, { Group: SkeletonGroup });
