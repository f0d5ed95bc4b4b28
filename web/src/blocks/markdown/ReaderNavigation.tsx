"use client";

import type { MouseEvent, ReactNode } from "react";
import { Text, YStack } from "tamagui";
import type { Href } from "@/routing/href";
import { Link } from "@/routing/Link";

export interface NavigationRowProps {
  href: Href;
  title: string;
  /** Runs on a plain click; preventing its default keeps the page router out of it. */
  onPress?: (event: MouseEvent<HTMLAnchorElement>) => void;
  depth?: number;
  active?: boolean;
  /** The quieter form: the active row has a background instead of blue text. */
  subtle?: boolean;
  testID?: string;
}

const INDENT_PER_LEVEL = 18;

/** A row of the reader's and the documentation's page lists. */
export function NavigationRow({ href, title, onPress, depth = 0, active = false, subtle = false, testID }: NavigationRowProps) {
  return (
    <Link href={href} onPress={onPress} aria-current={active ? "page" : undefined} style={{ textDecoration: "none" }}>
      <YStack
        testID={testID}
        minHeight={34}
        justifyContent="center"
        paddingLeft={depth * INDENT_PER_LEVEL + (subtle ? 8 : 0)}
        paddingRight="$2"
        borderRadius="$2"
        backgroundColor={active && subtle ? "$color3" : "transparent"}
        hoverStyle={{ backgroundColor: subtle ? "$color3" : "$color2" }}
        focusVisibleStyle={{ outlineColor: "$blue9", outlineWidth: 2, outlineStyle: "solid" }}
      >
        <Text
          numberOfLines={2}
          fontSize="$4"
          lineHeight={22}
          fontWeight={active ? (subtle ? "600" : "700") : "400"}
          color={active && !subtle ? "$blue10" : "$color"}
        >
          {title}
        </Text>
      </YStack>
    </Link>
  );
}

export interface SidePanelProps {
  children?: ReactNode;
  outline?: ReactNode;
  /** Fills the window's height less this offset, without margins. */
  viewportOffset?: number;
  /** Hidden below the large window size. */
  responsive?: boolean;
  testID?: string;
}

/** The sticky panel beside a document that holds its page list and outline. */
export function SidePanel({ children, outline, viewportOffset, responsive = false, testID }: SidePanelProps) {
  if (!children && !outline) return null;
  const bounded = viewportOffset !== undefined;
  return (
    <YStack
      testID={testID}
      position="sticky"
      top={0}
      zIndex={1}
      backgroundColor="$color1"
      {...(bounded ? { height: `calc(100vh - ${viewportOffset}px)`, margin: 0, overflow: "hidden" } : { margin: "$3", borderRadius: "$4" })}
      {...(responsive ? { display: "none", $lg: { display: "flex" } } : {})}
    >
      {children}
      {outline ? (
        <YStack borderTopWidth={1} borderColor="$borderColor" paddingTop="$2">
          {outline}
        </YStack>
      ) : null}
    </YStack>
  );
}
