"use client";

import { LayoutTemplate } from "lucide-react";
import { useAtomValue } from "jotai";
import { H1, H2, Paragraph, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { PageHead } from "@/app-shell/PageHead";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { DocsList } from "@/data/operations";
import { __ } from "@/i18n/localisation";
import LinkButton from "@/routing/RouterLink";
import { DocGrid } from "@/screens/catalogue/DocGrid";
import { docLayoutAtom } from "@/screens/catalogue/docLayout";
import type { CardDoc } from "@/screens/catalogue/DocPreview";
import { LayoutSwitch } from "@/screens/catalogue/LayoutSwitch";
import { CategoryChooser } from "@/screens/catalogue/CategoryChooser";
import { usePagedQuery } from "@/screens/catalogue/usePagedQuery";
import { exploreHeading } from "./exploreFilters";
import { useDocFilters } from "./useDocFilters";

const HEADINGS = {
  search: () => __("Search results"),
  categories: () => __("In your selected categories"),
  community: () => __("Community docs"),
};

/** The community's public documents, filtered by the route, in a grid that scrolls inside the layout. */
export function ExploreScreen() {
  const { filters, variables, onChangeQuery } = useDocFilters();
  const ready = useApolloIdentityReady();
  const layout = useAtomValue(docLayoutAtom);
  const paged = usePagedQuery<CardDoc>(DocsList, { path: "doc.docs", variables, skip: !ready });
  const failed = !!paged.error && !paged.loading;
  const resetFilters = () => onChangeQuery(null);

  return (
    <YStack testID="ExploreScreen" flex={1} minHeight={0} width="100%" maxWidth={1120} alignSelf="center" paddingHorizontal="$4" paddingTop="$6" gap="$4">
      <PageHead title={__("Explore")} />
      <XStack alignItems="center" justifyContent="space-between" gap="$3">
        <H1 size="$8" fontWeight="700">
          {__("Explore")}
        </H1>
        <LinkButton href="templates" testID="ExploreScreen.BrowseTemplates" icon={LayoutTemplate}>
          {__("Browse templates")}
        </LinkButton>
      </XStack>
      <CategoryChooser compact hideSearch values={filters} onChange={onChangeQuery} />
      <XStack alignItems="center" justifyContent="space-between" gap="$3" minHeight={40}>
        <H2 size="$6" fontWeight="600">
          {HEADINGS[exploreHeading(filters)]()}
        </H2>
        {paged.nodes.length > 0 ? <LayoutSwitch testID="ExploreScreen.Layout" /> : null}
      </XStack>
      {failed ? (
        <XStack alignItems="center" gap="$3" testID="ExploreScreen.Error">
          <Paragraph color="$red10">{__("We couldn't load documents. Please try again.")}</Paragraph>
          {/* A failed retry leaves this message up. */}
          <Button size="$3" onPress={() => void paged.refetch().catch(() => undefined)}>
            {__("Try again")}
          </Button>
        </XStack>
      ) : null}
      <DocGrid
        paged={paged}
        layout={layout}
        windowScroll={false}
        endless
        backToTop
        paddingBottom={110}
        cardTestID={(doc) => `ExploreScreen.DocCard:${doc.id}`}
        testID="ExploreScreen.List"
        empty={
          failed ? (
            <YStack alignItems="center" padding="$6" gap="$2">
              <Paragraph fontWeight="600">{__("Documents are unavailable right now")}</Paragraph>
              <Paragraph color="$color11">{__("Please try again in a moment.")}</Paragraph>
            </YStack>
          ) : (
            <YStack testID="ExploreScreen.Empty" alignItems="center" padding="$6" gap="$2">
              <Paragraph fontWeight="600">{__("No documents found")}</Paragraph>
              <Paragraph color="$color11">{__("Try another search or explore a different category.")}</Paragraph>
              <Button testID="ExploreScreen.ResetFilters" onPress={resetFilters}>
                {__("Reset filters")}
              </Button>
            </YStack>
          )
        }
      />
    </YStack>
  );
}
