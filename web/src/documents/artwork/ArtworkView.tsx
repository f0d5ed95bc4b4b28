"use client";

import { BookOpen, Briefcase, Calculator, CalendarDays, ClipboardList, Code2, Compass, Dumbbell, FlaskConical, GraduationCap, Heart, Lightbulb, Music, Palette, Plane, Sparkles, type LucideIcon } from "lucide-react";
import { SizableText, YStack, type YStackProps } from "tamagui";
import { iconColor } from "@/ui/iconColor";
import { guardDocumentUrl } from "@/documents/model/safeUrl";
import { getArtworkFallbackColor, getArtworkImageUri, getEmojiPreset, type ArtworkRecord, type ArtworkRole } from "./artwork";

const ARTWORK_ICONS: Readonly<Record<string, LucideIcon>> = {
  "icon-book-open": BookOpen,
  "icon-briefcase": Briefcase,
  "icon-calculator": Calculator,
  "icon-calendar-days": CalendarDays,
  "icon-clipboard-list": ClipboardList,
  "icon-code-2": Code2,
  "icon-compass": Compass,
  "icon-dumbbell": Dumbbell,
  "icon-flask-conical": FlaskConical,
  "icon-graduation-cap": GraduationCap,
  "icon-heart": Heart,
  "icon-lightbulb": Lightbulb,
  "icon-music": Music,
  "icon-palette": Palette,
  "icon-plane": Plane,
  "icon-sparkles": Sparkles,
};

export interface ArtworkViewProps extends YStackProps {
  artwork?: ArtworkRecord | null;
  artworkRole?: ArtworkRole | string | null;
  fallbackSeed?: string | null;
  iconSize?: number;
}

/** Draws an artwork: its image, else its emoji or icon on the seed's colour, else an avatar's initial. */
export default function ArtworkView({ artwork, artworkRole, fallbackSeed, iconSize = 28, ...layout }: ArtworkViewProps) {
  const role = artworkRole ?? artwork?.role;
  const image = guardDocumentUrl(getArtworkImageUri(artwork), "media");
  if (image) {
    return (
      <YStack overflow="hidden" {...layout}>
        <img src={image} alt="" style={{ width: "100%", height: "100%", objectFit: "cover", display: "block" }} />
      </YStack>
    );
  }
  const emoji = artwork?.kind === "EMOJI" ? getEmojiPreset(artwork.presetKey)?.emoji : undefined;
  const Icon = artwork?.kind === "ICON" && artwork.presetKey ? ARTWORK_ICONS[artwork.presetKey] : undefined;
  return (
    <YStack alignItems="center" justifyContent="center" overflow="hidden" backgroundColor={getArtworkFallbackColor(fallbackSeed) as never} {...layout}>
      {emoji ? (
        <SizableText fontSize={iconSize} lineHeight={iconSize * 1.2}>
          {emoji}
        </SizableText>
      ) : Icon ? (
        <Icon size={iconSize} color={iconColor("$color12")} />
      ) : role !== "COVER" ? (
        <SizableText fontSize={iconSize} fontWeight="800" color="$color1">
          {(fallbackSeed?.trim()[0] ?? "D").toUpperCase()}
        </SizableText>
      ) : null}
    </YStack>
  );
}
