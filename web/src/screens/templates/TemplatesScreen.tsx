"use client";

import { useQuery } from "@apollo/client";
import { H1, H2, Paragraph, SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { PageHead } from "@/app-shell/PageHead";
import { DocsList, TemplateCollections } from "@/data/operations";
import { __, __n } from "@/i18n/localisation";
import { Link } from "@/routing/Link";
import { CategoryChooser } from "@/screens/catalogue/CategoryChooser";
import { CATEGORY_KEYS, docCategory, GENERAL_COLLECTION_ICON } from "@/screens/catalogue/docCategories";
import { DocSection } from "@/screens/catalogue/DocSection";
import { useDocFilters } from "@/screens/explore/useDocFilters";
import { useMediaQuery } from "@/ui/useMediaQuery";
import { SAMPLE_CATALOGUE_LANGUAGE } from "./sampleCatalogue";
import { TemplateRow } from "./TemplateRow";

// The categories that get a row of their own, in this order.
const ROW_CATEGORIES = ["TRAVEL_GUIDE", "HEALTH", "RECIPE", "FORM", "MATH", "LANGUAGE"] as const;
const LANGUAGE = [SAMPLE_CATALOGUE_LANGUAGE];

interface CollectionEntry {
  slug: string;
  title: string;
  description?: string | null;
  category?: string | null;
  count: number;
}

/** Collections with templates, three to a row (two below 1024 px, one below 640 px). */
function Collections() {
  const query = useQuery<{ templateCollections?: CollectionEntry[] | null }>(TemplateCollections, { variables: { language: LANGUAGE }, fetchPolicy: "cache-and-network" });
  const wide = useMediaQuery("(min-width: 1024px)", true);
  const small = useMediaQuery("(min-width: 640px)", true);
  const collections = (query.data?.templateCollections ?? []).filter((collection) => collection.count > 0);
  const width = wide ? "32%" : small ? "48.5%" : "100%";

  const body = (() => {
    if (collections.length > 0) {
      return (
        <XStack flexWrap="wrap" justifyContent="space-between" rowGap="$3">
          {collections.map((collection) => {
            const Icon = docCategory(collection.category)?.icon ?? GENERAL_COLLECTION_ICON;
            return (
              <YStack key={collection.slug} width={width as never}>
                <Link href={{ pathname: "templates/[category]", params: { category: collection.slug } }} prefetch={false} data-testid={`TemplatesScreen.Collection:${collection.slug}`} style={{ textDecoration: "none", color: "inherit" }}>
                  <YStack gap="$2" padding="$4" borderRadius="$6" borderWidth={1} borderColor="$borderColor" hoverStyle={{ borderColor: "$color8" }}>
                    <Icon size={20} />
                    <SizableText size="$5" fontWeight="600">
                      {collection.title}
                    </SizableText>
                    {collection.description ? (
                      <Paragraph size="$3" color="$color11" numberOfLines={3}>
                        {collection.description}
                      </Paragraph>
                    ) : null}
                    <SizableText size="$2" color="$color10">
                      {__n("%s template", "%s templates", collection.count)}
                    </SizableText>
                  </YStack>
                </Link>
              </YStack>
            );
          })}
        </XStack>
      );
    }
    if (query.loading) return <Paragraph color="$color10">{__("Loading collections…")}</Paragraph>;
    if (query.error) {
      return (
        <XStack alignItems="center" gap="$3">
          <Paragraph color="$color11">{__("Collections couldn't be loaded.")}</Paragraph>
          {/* A failed retry leaves this message up. */}
          <Button size="$3" testID="TemplatesScreen.Collections.Retry" onPress={() => void query.refetch().catch(() => undefined)}>
            {__("Try again")}
          </Button>
        </XStack>
      );
    }
    return <Paragraph color="$color11">{__("No collections are available yet. Browse categories below.")}</Paragraph>;
  })();

  return (
    <YStack testID="TemplatesScreen.Collections" gap="$3">
      <H2 size="$6" fontWeight="600">
        {__("Explore collections")}
      </H2>
      <Paragraph color="$color11">{__("A little inspiration for whatever comes next. Collections are in English.")}</Paragraph>
      {body}
    </YStack>
  );
}

function Categories() {
  return (
    <YStack testID="TemplatesScreen.Categories" gap="$3">
      <H2 size="$6" fontWeight="600">
        {__("Categories")}
      </H2>
      <XStack flexWrap="wrap" gap="$2">
        {CATEGORY_KEYS.map((key) => {
          const category = docCategory(key)!;
          const Icon = category.icon;
          return (
            <Link key={key} href={{ pathname: "templates/[category]", params: { category: key } }} prefetch={false} data-testid={`TemplatesScreen.Category:${key}`} style={{ textDecoration: "none", color: "inherit" }}>
              <XStack alignItems="center" gap="$2" paddingHorizontal="$3" paddingVertical="$2" borderRadius="$10" backgroundColor="$color3" hoverStyle={{ backgroundColor: "$color4" }}>
                <Icon size={14} />
                <SizableText size="$3">{category.name}</SizableText>
              </XStack>
            </Link>
          );
        })}
      </XStack>
    </YStack>
  );
}

/** Collections, featured templates, the categories and a row for each leading one; or the results of a search. */
export function TemplatesScreen() {
  const { filters, onChangeQuery } = useDocFilters();
  const search = filters.search?.trim();
  return (
    <YStack testID="TemplatesScreen" width="100%" maxWidth={1120} alignSelf="center" paddingHorizontal="$4" paddingTop="$6" paddingBottom={96} gap="$6">
      <PageHead title={__("Interactive templates for work, learning, and life")} description={__("Interactive lessons, practical planners, and useful forms. Find your starting point and make it your own.")} />
      <YStack gap="$3" padding="$5" borderRadius="$8" backgroundColor="$color2">
        <SizableText size="$3" color="$color10" fontWeight="600">
          {__("Templates")}
        </SizableText>
        <H1 size="$9" fontWeight="700">
          {__("Start with an idea. Make it yours.")}
        </H1>
        <Paragraph color="$color11">{__("Interactive lessons, practical planners, and useful forms. Find your starting point and make it your own.")}</Paragraph>
        <CategoryChooser compact disableCategoryChooser disableLanguageChooser placeholder={__("Search templates…")} values={filters} onChange={onChangeQuery} />
      </YStack>
      {search ? (
        <DocSection
          query={DocsList}
          path="doc.docs"
          variables={{ ...filters, template: true, source: "WEB", language: LANGUAGE }}
          layout="grid"
          metadata="author"
          title={__("Template search results")}
          emptyTitle={__("Template search results")}
          emptyMessage={__("No templates match your search. Try a different word or browse a category.")}
          testID="TemplatesScreen.SearchResults"
        />
      ) : (
        <>
          <Collections />
          <TemplateRow title={__("Featured templates")} variables={{ featured: true, source: "WEB", language: LANGUAGE }} testID="TemplatesScreen.Featured" />
          <Categories />
          {ROW_CATEGORIES.map((key) => {
            const category = docCategory(key)!;
            return <TemplateRow key={key} title={category.name} icon={category.icon} variables={{ category: [key], source: "WEB", language: LANGUAGE }} seeAllCategory={key} testID={`TemplatesScreen.Row:${key}`} />;
          })}
        </>
      )}
    </YStack>
  );
}
