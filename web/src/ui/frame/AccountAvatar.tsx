"use client";

import { Avatar, getTokenValue, SizableText, type AvatarProps, type ColorTokens, type SizeTokens } from "tamagui";
import { getAvatarColor, getInitials, initialsFontSize } from "./avatarInitials";

export interface AvatarArtwork {
  thumbnail?: string | null;
  uri?: string | null;
  kind?: string | null;
  presetKey?: string | null;
}

export interface AvatarAccount {
  avatar?: AvatarArtwork | null;
  name?: string | null;
  username?: string | null;
}

export interface AccountAvatarProps extends Omit<AvatarProps, "size"> {
  item?: AvatarAccount | null;
  size?: SizeTokens;
  scaleIcon?: number;
}

/** An account's picture, or its initials on the colour they choose. */
export function AccountAvatar({ item, size = "$true", scaleIcon = 1, ...props }: AccountAvatarProps) {
  const image = item?.avatar?.thumbnail || item?.avatar?.uri || undefined;
  const initials = getInitials(item?.name, item?.username);
  const fontSize = initialsFontSize(getTokenValue(size as never, "size"), initials, scaleIcon);
  return (
    <Avatar size={size} borderRadius="$4" overflow="hidden" {...props}>
      {image ? <Avatar.Image src={image} width="100%" height="100%" objectFit="cover" /> : null}
      <Avatar.Fallback
        testID="AccountAvatar.Fallback"
        backgroundColor={getAvatarColor(initials) as ColorTokens}
        alignItems="center"
        justifyContent="center"
        width="100%"
        height="100%"
      >
        <SizableText fontWeight="800" color="$color1" fontSize={fontSize} lineHeight={fontSize}>
          {initials}
        </SizableText>
      </Avatar.Fallback>
    </Avatar>
  );
}
