"use client";

import { styled, Text } from "tamagui";

/** Present for assistive technology, not seen: for the kit's own title and description parts. */
export const visuallyHiddenStyle = {
  position: "absolute",
  width: 1,
  height: 1,
  margin: -1,
  zIndex: -10000,
  overflow: "hidden",
  opacity: 0.00000001,
  pointerEvents: "none",
} as const;

/** Text that assistive technology reads but nobody sees. */
export const VisuallyHidden = styled(Text, {
  name: "VisuallyHidden",
  ...visuallyHiddenStyle,
  variants: {
    preserveDimensions: {
      true: { position: "relative", width: "auto", height: "auto" },
    },
    visible: {
      true: { position: "relative", width: "auto", height: "auto", margin: 0, zIndex: 1, opacity: 1 },
    },
  } as const,
});
