"use client";

import type { YStackProps } from "tamagui";
import type { ArtworkRecord } from "./artwork";
import ArtworkView from "./ArtworkView";

export interface DocAvatarProps extends Omit<YStackProps, "width" | "height"> {
  doc: { avatar?: ArtworkRecord | null; name?: string | null };
  /** Width and height in pixels. */
  size: number;
}

/** A document's avatar on cards and rows: its picture, emoji or icon, else the initial of its name. */
export function DocAvatar({ doc, size, ...layout }: DocAvatarProps) {
  return (
    <ArtworkView
      testID="DocAvatar"
      artwork={doc.avatar}
      artworkRole="AVATAR"
      fallbackSeed={doc.name}
      iconSize={Math.round(size * 0.55)}
      width={size}
      height={size}
      borderRadius={Math.round(size / 4)}
      {...layout}
    />
  );
}
