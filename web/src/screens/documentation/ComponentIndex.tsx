"use client";

import { useMemo, useState } from "react";
import { H2, Paragraph, SizableText, XStack, YStack } from "tamagui";
import {
  buildComponentDocumentationPath,
  getComponentDocumentationCategories,
  searchComponentDocumentation,
  type ComponentDocumentationEntry,
} from "@/documentation/componentDocumentation";
import { __ } from "@/i18n/localisation";
import { Link } from "@/routing/Link";
import { SearchBar } from "@/ui/forms/SearchBar";
import { iconColor } from "@/ui/iconColor";

// Three cards a row: each a third of the row less its share of the two gaps.
const CARD_GAP = 12;

function ComponentCard({ entry }: { entry: ComponentDocumentationEntry }) {
  const Icon = entry.icon;
  return (
    <Link
      href={buildComponentDocumentationPath(entry.slug)}
      data-testid={`ComponentIndex.Card.${entry.slug}`}
      style={{ textDecoration: "none", display: "flex" }}
    >
      <XStack flex={1} gap="$3" padding="$3" borderWidth={1} borderColor="$borderColor" borderRadius="$4" backgroundColor="$background" hoverStyle={{ backgroundColor: "$color2" }}>
        <YStack width={36} height={36} borderRadius={18} backgroundColor="$blue3" alignItems="center" justifyContent="center" flexShrink={0}>
          {Icon ? <Icon size={18} color={iconColor("$blue10")} aria-hidden /> : null}
        </YStack>
        <YStack flex={1} minWidth={0} gap="$1">
          <SizableText size="$4" fontWeight="700">
            {entry.title}
          </SizableText>
          <SizableText size="$3" color="$color11">
            {entry.summary}
          </SizableText>
        </YStack>
      </XStack>
    </Link>
  );
}

/** The overview's searchable index of every documented component, grouped by category. */
export function ComponentIndex() {
  const [query, setQuery] = useState("");
  const categories = useMemo(() => getComponentDocumentationCategories(searchComponentDocumentation(query)), [query]);
  return (
    <YStack testID="ComponentIndex" gap="$5" marginTop="$4">
      <YStack maxWidth={640} width="100%">
        <SearchBar
          testID="ComponentIndex.Search"
          compact
          value={query}
          onChangeText={setQuery}
          placeholder={__("Search components")}
          aria-label={__("Search components")}
          autoCapitalize="none"
        />
      </YStack>
      {categories.length === 0 ? (
        <YStack testID="ComponentIndex.Empty" role="status" gap="$2" padding="$4" borderWidth={1} borderColor="$borderColor" borderRadius="$4">
          <SizableText size="$5" fontWeight="600">
            {__("No components found")}
          </SizableText>
          <Paragraph color="$color11">{__("Try a different component name or category.")}</Paragraph>
        </YStack>
      ) : (
        categories.map((category) => (
          <YStack key={category.key} testID={`ComponentIndex.Category.${category.key}`} gap="$3">
            <YStack gap="$1">
              <H2 size="$7" fontWeight="600">
                {category.title}
              </H2>
              <Paragraph color="$color11">{category.description}</Paragraph>
            </YStack>
            <XStack flexWrap="wrap" gap={CARD_GAP}>
              {category.entries.map((entry) => (
                <YStack key={entry.slug} width={`calc(33.333% - ${(CARD_GAP * 2) / 3}px)`} minWidth={260} $max-sm={{ width: "100%" }}>
                  <ComponentCard entry={entry} />
                </YStack>
              ))}
            </XStack>
          </YStack>
        ))
      )}
    </YStack>
  );
}
