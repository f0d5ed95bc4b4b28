"use client";

import type { ReactNode } from "react";
import { YStack, type SizeTokens, type YStackProps } from "tamagui";
import { SAFE_AREA_INSETS } from "@/ui/safeArea";

type Edge = "top" | "right" | "bottom" | "left";

export interface ScreenContainerProps extends Omit<YStackProps, "size"> {
  children?: ReactNode;
  /** The maximum width of the content. */
  size?: SizeTokens;
  /** Pads by the safe-area insets of the bottom, left and right edges, plus the listed ones. */
  safe?: boolean | Edge[];
}

const edgePadding: Record<Edge, "paddingTop" | "paddingRight" | "paddingBottom" | "paddingLeft"> = {
  top: "paddingTop",
  right: "paddingRight",
  bottom: "paddingBottom",
  left: "paddingLeft",
};

function safeAreaPadding(safe: ScreenContainerProps["safe"]): YStackProps {
  if (!safe) return {};
  const edges = new Set<Edge>(["bottom", "left", "right", ...(Array.isArray(safe) ? safe : [])]);
  // An inset adds to the padding the content has; a zero inset (always, on the desktop) leaves it as it is.
  return Object.fromEntries(
    [...edges].filter((edge) => SAFE_AREA_INSETS[edge] > 0).map((edge) => [edgePadding[edge], SAFE_AREA_INSETS[edge]]),
  );
}

/** Bounds the width of a screen's content. */
export function ScreenContainer({ children, size, safe, ...props }: ScreenContainerProps) {
  const padding = safeAreaPadding(safe);
  if (size) {
    return (
      <YStack flexGrow={1} flexShrink={1} {...padding}>
        <YStack width="100%" maxWidth={size} marginHorizontal="auto" flexGrow={1} flexShrink={1} {...props}>
          {children}
        </YStack>
      </YStack>
    );
  }
  return (
    <YStack flexGrow={1} flexShrink={1} {...props} {...padding}>
      {children}
    </YStack>
  );
}
