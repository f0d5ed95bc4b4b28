"use client";

import { H1, SizableText, XStack, YStack } from "tamagui";
import { __ } from "@/i18n/localisation";
import { Link } from "@/routing/Link";
import { DocArtworkHeader } from "@/editor/artwork/DocArtworkHeader";
import { tagHref, type ReaderDoc } from "./readerModel";

/** The document's artwork as its author chose it, its tags and title, above its first page. */
export function DocHeader({ doc }: { doc: ReaderDoc }) {
  const tags = doc.tags ?? [];
  return (
    <YStack testID="DocDetailScreen.DocHeader" gap="$3" paddingTop="$4" paddingBottom="$2">
      {doc.avatar || doc.cover ? <DocArtworkHeader avatar={doc.avatar} cover={doc.cover} name={doc.name} /> : null}
      {tags.length > 0 ? (
        <XStack flexWrap="wrap" gap="$2" testID="DocDetailScreen.Tags">
          {tags.map((tag) => (
            <Link key={tag} href={tagHref(tag, doc.accessScope)} style={{ textDecoration: "none" }}>
              <SizableText size="$2" paddingHorizontal="$2" paddingVertical="$1" borderRadius="$2" backgroundColor="$color3" color="$color11">
                {`#${tag}`}
              </SizableText>
            </Link>
          ))}
        </XStack>
      ) : null}
      <H1 testID="DocDetailScreen.Title" size="$9" fontWeight="700" {...(doc.name ? {} : { fontStyle: "italic", color: "$color10" })}>
        {doc.name || __("Untitled")}
      </H1>
    </YStack>
  );
}
