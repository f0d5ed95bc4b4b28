"use client";

import { Bookmark, FileText, Folder, Plus, type LucideIcon } from "lucide-react";
import type { ReactNode } from "react";
import { SizableText, XStack, YStack } from "tamagui";
import { modifierHint } from "@/app-shell/titlebar/shortcuts";
import { DocAvatar } from "@/documents/artwork/DocAvatar";
import { highlightParts, itemLabel, type SearchItem } from "./searchModel";

const actionIcons: Record<SearchItem["icon"], LucideIcon> = {
  document: FileText,
  "new-doc": Plus,
  docs: FileText,
  projects: Folder,
  saved: Bookmark,
};

export function SearchHeading({ children }: { children: ReactNode }) {
  return (
    <SizableText size="$2" fontWeight="600" color="$color10" paddingHorizontal="$4" paddingTop="$3" paddingBottom="$1">
      {children}
    </SizableText>
  );
}

function Highlighted({ text, query }: { text: string; query: string }) {
  return (
    <>
      {highlightParts(text, query).map((part, index) =>
        part.highlighted ? (
          <span key={index} style={{ backgroundColor: "var(--yellow5)" }}>
            {part.text}
          </span>
        ) : (
          part.text
        ),
      )}
    </>
  );
}

interface SearchRowProps {
  item: SearchItem;
  query: string;
  active: boolean;
  badge?: { number: number; apple: boolean };
  onActivate: () => void;
  onChoose: () => void;
}

/** One result: its avatar or icon, the title and summary with the query's matches marked, where it is, its shortcut. */
export function SearchRow({ item, query, active, badge, onActivate, onChoose }: SearchRowProps) {
  const Icon = actionIcons[item.icon];
  return (
    <XStack
      id={`DocumentSearch.Item:${item.key}`}
      testID={`DocumentSearch.Item:${item.key}`}
      role="option"
      aria-selected={active}
      aria-label={itemLabel(item)}
      tabIndex={-1}
      height={item.summary ? 64 : 52}
      alignItems="center"
      gap="$3"
      paddingHorizontal="$4"
      cursor="pointer"
      backgroundColor={active ? "$color4" : undefined}
      onMouseEnter={onActivate}
      onFocus={onActivate}
      onPress={onChoose}
    >
      {item.doc?.avatar ? (
        <DocAvatar doc={{ avatar: item.doc.avatar, name: item.title }} size={32} />
      ) : (
        <Icon size={20} />
      )}
      <YStack flex={1} minWidth={0}>
        <SizableText size="$4" fontWeight="500" numberOfLines={1}>
          <Highlighted text={item.title} query={query} />
        </SizableText>
        {item.summary ? (
          <SizableText size="$3" color="$color10" numberOfLines={1}>
            <Highlighted text={item.summary} query={query} />
          </SizableText>
        ) : null}
      </YStack>
      {item.context ? (
        <SizableText size="$2" color="$color10" numberOfLines={1} maxWidth={160}>
          {item.context}
        </SizableText>
      ) : null}
      {badge ? (
        <SizableText testID={`DocumentSearch.Shortcut:${badge.number}`} size="$1" color="$color10">
          {modifierHint(String(badge.number), badge.apple)}
        </SizableText>
      ) : null}
    </XStack>
  );
}
