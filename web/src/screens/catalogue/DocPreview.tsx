"use client";

import { Ellipsis, FileText } from "lucide-react";
import { Image, Paragraph, SizableText, XStack, YStack, useThemeName } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { useDocActions } from "@/app-shell/layout/rowActions";
import { docHref } from "@/app-shell/layout/docLinks";
import { __ } from "@/i18n/localisation";
import { Link } from "@/routing/Link";
import type { Href } from "@/routing/href";
import { accessScopeText, type AccessScope } from "@/screens/reader/accessScope";
import { DocAvatar } from "@/documents/artwork/DocAvatar";
import { AccountAvatar, type AvatarArtwork } from "@/ui/frame/AccountAvatar";
import { ContextMenu } from "@/ui/overlays/ContextMenu";
import { useMountedNow } from "@/ui/useMountedNow";
import type { DocLayout } from "./docLayout";
import { editedLabel } from "./editedLabel";

export interface CardDoc {
  id: string;
  name?: string | null;
  slug?: string | null;
  summary?: string | null;
  tags?: string[] | null;
  template?: boolean | null;
  modified?: string | null;
  accessScope?: AccessScope | null;
  viewerCanEdit?: boolean | null;
  viewerCanManage?: boolean | null;
  avatar?: AvatarArtwork | null;
  cover?: AvatarArtwork | null;
  preview?: { status?: string | null; lightUrl?: string | null; darkUrl?: string | null } | null;
  user?: { id?: string; name?: string | null; username?: string | null; avatar?: AvatarArtwork | null } | null;
}

export type DocMetadata = "edited" | "author";

export interface DocPreviewProps {
  doc: CardDoc;
  layout: DocLayout;
  metadata?: DocMetadata;
  href?: Href;
  showVisibility?: boolean;
  testID?: string;
}

const PREVIEW_ASPECT = 600 / 314;
const AVATAR_OVERLAP = 20;
const GRID_AVATAR = 40;

/** The card's picture: the preview for the current theme, else the cover, else the summary or an icon. */
function CardPicture({ doc }: { doc: CardDoc }) {
  const dark = useThemeName().startsWith("dark");
  const preview = dark ? doc.preview?.darkUrl : doc.preview?.lightUrl;
  const uri = preview || doc.cover?.uri || doc.cover?.thumbnail;
  return (
    <YStack testID="DocPreview.Picture" width="100%" aspectRatio={PREVIEW_ASPECT} backgroundColor="$color3" overflow="hidden" alignItems="center" justifyContent="center">
      {uri ? (
        <Image src={uri} width="100%" height="100%" objectFit="cover" alt="" />
      ) : doc.summary ? (
        <Paragraph color="$color10" numberOfLines={3} paddingHorizontal="$4" textAlign="center">
          {doc.summary}
        </Paragraph>
      ) : (
        <FileText size={32} aria-hidden />
      )}
    </YStack>
  );
}

function CardMetadata({ doc, metadata }: { doc: CardDoc; metadata: DocMetadata }) {
  const today = useMountedNow();
  if (metadata === "author") {
    const owner = doc.user;
    if (!owner) return null;
    return (
      <XStack alignItems="center" gap="$2">
        <AccountAvatar item={owner} size="$1.5" />
        <SizableText size="$2" color="$color10" numberOfLines={1}>
          {owner.username || owner.name}
        </SizableText>
      </XStack>
    );
  }
  if (!doc.modified || !today) return null;
  return (
    <SizableText size="$2" color="$color10">
      {editedLabel(doc.modified, today)}
    </SizableText>
  );
}

function Visibility({ scope }: { scope: AccessScope }) {
  const { name, icon: Icon } = accessScopeText(scope);
  return (
    <XStack alignItems="center" gap="$1.5" aria-label={name}>
      <Icon size={14} />
      <SizableText size="$2" color="$color10">
        {name}
      </SizableText>
    </XStack>
  );
}

/** A document's card: its picture (grid only), name, tags, metadata and its actions menu. */
export function DocPreview({ doc, layout, metadata = "edited", href, showVisibility = false, testID }: DocPreviewProps) {
  const { getDocActionButtons } = useDocActions();
  const grid = layout === "grid";
  return (
    <YStack testID={testID} position="relative" borderRadius="$6" borderWidth={1} borderColor="$borderColor" backgroundColor="$background" overflow="hidden" hoverStyle={{ borderColor: "$color8" }}>
      <Link href={href ?? docHref(doc)} prefetch={false} style={{ textDecoration: "none", color: "inherit" }}>
        <YStack testID="DocPreview" minHeight={grid ? undefined : 72}>
          {grid ? <CardPicture doc={doc} /> : null}
          <YStack padding="$3" gap="$1.5" paddingRight="$8">
            {grid ? <DocAvatar doc={doc} size={GRID_AVATAR} marginTop={-AVATAR_OVERLAP - 12} borderWidth={2} borderColor="$background" /> : null}
            <SizableText size="$5" fontWeight="600" numberOfLines={2} color={doc.name ? "$color12" : "$color10"}>
              {doc.name || __("Untitled")}
            </SizableText>
            {doc.tags?.length ? (
              <XStack gap="$1.5" flexWrap="wrap">
                {doc.tags.map((tag) => (
                  <SizableText key={tag} size="$1" color="$color11" backgroundColor="$color3" paddingHorizontal="$2" borderRadius="$10">
                    {tag}
                  </SizableText>
                ))}
              </XStack>
            ) : null}
            {grid && doc.template && doc.summary ? (
              <Paragraph size="$2" color="$color11" numberOfLines={3}>
                {doc.summary}
              </Paragraph>
            ) : null}
            <CardMetadata doc={doc} metadata={metadata} />
            {showVisibility && doc.accessScope ? <Visibility scope={doc.accessScope} /> : null}
          </YStack>
        </YStack>
      </Link>
      <YStack position="absolute" right="$2" bottom="$2">
        <ContextMenu actions={getDocActionButtons(doc)} dropdownMenuMode>
          <Button testID={`DocCard.Menu:${doc.id}`} aria-label={__("Doc actions")} width={30} height={30} padding={0} chromeless icon={<Ellipsis size={16} />} />
        </ContextMenu>
      </YStack>
    </YStack>
  );
}
