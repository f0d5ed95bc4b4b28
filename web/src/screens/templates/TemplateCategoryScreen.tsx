"use client";

import { useAtomValue } from "jotai";
import { ArrowLeft } from "lucide-react";
import { useMemo } from "react";
import { H1, Paragraph, SizableText, XStack, YStack } from "tamagui";
import { PageHead } from "@/app-shell/PageHead";
import { DocsList } from "@/data/operations";
import { __ } from "@/i18n/localisation";
import { Link } from "@/routing/Link";
import LinkButton from "@/routing/RouterLink";
import { useLocalSearchParams } from "@/routing/params";
import { useRouter } from "@/routing/useRouter";
import { CategoryChooser } from "@/screens/catalogue/CategoryChooser";
import { docCategory } from "@/screens/catalogue/docCategories";
import { docLayoutAtom } from "@/screens/catalogue/docLayout";
import { DocSection } from "@/screens/catalogue/DocSection";
import { LayoutSwitch } from "@/screens/catalogue/LayoutSwitch";
import { resolveTemplateCategory } from "./templateCategory";

const MIN_GRID_WIDTH = 600;

function SubjectChip({ label, selected, onPress, testID }: { label: string; selected: boolean; onPress: () => void; testID: string }) {
  return (
    <XStack
      testID={testID}
      role="button"
      aria-pressed={selected}
      cursor="pointer"
      paddingHorizontal="$3"
      paddingVertical="$1.5"
      borderRadius="$10"
      backgroundColor={selected ? "$color12" : "$color3"}
      onPress={onPress}
    >
      <SizableText size="$3" color={selected ? "$color1" : "$color12"}>
        {label}
      </SizableText>
    </XStack>
  );
}

/** The templates of one category or collection, with subject chips for collections that span several. */
export function TemplateCategoryScreen() {
  const params = useLocalSearchParams();
  const router = useRouter();
  const layout = useAtomValue(docLayoutAtom);
  const view = useMemo(() => resolveTemplateCategory(params), [params]);
  const found = view.variables !== null;

  return (
    <YStack testID="TemplateCategoryScreen" width="100%" maxWidth={1120} alignSelf="center" paddingHorizontal="$4" paddingTop="$6" paddingBottom={96} gap="$4">
      <PageHead title={view.title} description={view.description} />
      <Link href="templates" prefetch={false} data-testid="TemplateCategoryScreen.Directory" style={{ textDecoration: "none", color: "inherit" }}>
        <XStack alignItems="center" gap="$2">
          <ArrowLeft size={16} />
          <SizableText size="$3">{__("All templates")}</SizableText>
        </XStack>
      </Link>
      <H1 testID="TemplateCategoryScreen.Title" size="$9" fontWeight="700">
        {view.title}
      </H1>
      <Paragraph color="$color11">{view.description}</Paragraph>
      {view.subjects.length >= 2 ? (
        <XStack testID="TemplateCategoryScreen.Subjects" flexWrap="wrap" gap="$2">
          <SubjectChip label={__("All subjects")} selected={!view.subject} testID="TemplateCategoryScreen.Subject:all" onPress={() => router.setParams({ subject: undefined })} />
          {view.subjects.map((key) => (
            <SubjectChip key={key} label={docCategory(key)!.name} selected={view.subject === key} testID={`TemplateCategoryScreen.Subject:${key}`} onPress={() => router.setParams({ subject: key })} />
          ))}
        </XStack>
      ) : null}
      {found ? (
        <>
          <CategoryChooser
            compact
            disableCategoryChooser
            disableLanguageChooser
            placeholder={__("Search these templates…")}
            values={{ search: view.search }}
            onChange={(change) => router.setParams({ search: change?.search || undefined })}
          />
          <DocSection
            query={DocsList}
            path="doc.docs"
            variables={view.variables!}
            layout={layout}
            minGridWidth={MIN_GRID_WIDTH}
            metadata="author"
            title={view.search ? __("Search results") : __("Templates")}
            toolbar={<LayoutSwitch testID="TemplateCategoryScreen.Layout" />}
            emptyTitle={__("Templates")}
            emptyMessage={__("No templates match yet. Try another search or choose a different category.")}
            testID="TemplateCategoryScreen.Section"
          />
        </>
      ) : (
        <YStack alignItems="flex-start">
          <LinkButton href="templates" testID="TemplateCategoryScreen.BrowseAll">
            {__("Browse all categories")}
          </LinkButton>
        </YStack>
      )}
    </YStack>
  );
}
