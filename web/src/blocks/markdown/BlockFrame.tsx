"use client";

import type { ReactNode } from "react";
import { YStack, type YStackProps } from "tamagui";
import { isDefaultStyle, plainElementStyle } from "./markdownStyles";

interface BlockFrameProps {
  /** The document view's style override of this element; empty when it has none. */
  override: object;
  /** The fixed classes that draw the element in its default style. */
  className: string;
  /** The same default style through the interface kit (with its `render` element), which an override is laid over. */
  kit: YStackProps;
  tag?: "div" | "blockquote";
  testID?: string;
  children: ReactNode;
}

/**
 * A block element of a document: a plain element under fixed classes in its default style (cheap to render in long
 * documents); the interface kit's frame only where the view overrides the style.
 */
export function BlockFrame({ override, className, kit, tag: Tag = "div", testID, children }: BlockFrameProps) {
  if (!isDefaultStyle(override)) {
    return (
      <YStack testID={testID} {...kit} {...override}>
        {children}
      </YStack>
    );
  }
  return (
    <Tag data-testid={testID} className={`is_View ${className}`}>
      {plainElementStyle}
      {children}
    </Tag>
  );
}
