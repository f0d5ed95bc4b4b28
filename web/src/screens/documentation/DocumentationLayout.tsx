"use client";

import { ChevronDown, ChevronRight } from "lucide-react";
import { useState } from "react";
import { SizableText, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { NavigationRow, SidePanel } from "@/blocks/markdown/ReaderNavigation";
import {
  buildComponentDocumentationPath,
  getComponentDocumentation,
  getComponentDocumentationCategories,
} from "@/documentation/componentDocumentation";
import type { ComponentMap } from "@/documents/mdx/renderTree";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { __ } from "@/i18n/localisation";
import { Menu, type MenuItem } from "@/ui/overlays/Menu";
import { useMounted } from "@/ui/useMounted";

const categories = getComponentDocumentationCategories();

function activeTitle(activeSlug: string | undefined): string {
  return getComponentDocumentation().find((entry) => entry.slug === activeSlug)?.title ?? __("Overview");
}

function CompactNavigation({ activeSlug }: { activeSlug?: string }) {
  // The menu needs the web view; the pre-rendered button stays disabled until the page has mounted.
  const mounted = useMounted();
  const item = (key: string, title: string, slug?: string): MenuItem => ({
    key,
    title,
    href: buildComponentDocumentationPath(slug),
    current: slug === activeSlug,
    fontWeight: slug === activeSlug ? "700" : "400",
    testID: `DocumentationLayout.CompactNavigation.${slug ?? "overview"}`,
  });
  const items: MenuItem[] = [
    item("overview", __("Overview")),
    ...categories.flatMap((category) => [
      {
        key: `category-${category.key}`,
        content: (
          <SizableText key={`category-${category.key}`} size="$2" fontWeight="600" color="$color10" paddingHorizontal="$3" paddingTop="$3" paddingBottom="$1">
            {category.title}
          </SizableText>
        ),
      },
      ...category.entries.map((entry) => item(entry.slug, entry.title, entry.slug)),
    ]),
  ];
  return (
    <YStack display="flex" $lg={{ display: "none" }} paddingHorizontal={24} paddingTop={24}>
      <Menu
        testID="DocumentationLayout.CompactNavigation.Menu"
        popoverProps={{ width: 320, maxHeight: "70vh", overflowY: "auto" }}
        trigger={
          <Button
            testID="DocumentationLayout.CompactNavigation"
            aria-label={__("Choose a documentation page")}
            disabled={!mounted}
            opacity={mounted ? 1 : 0.6}
            justifyContent="space-between"
            iconAfter={<ChevronDown size={16} />}
          >
            <SizableText size="$4" numberOfLines={1}>
              {activeTitle(activeSlug)}
            </SizableText>
          </Button>
        }
        items={items}
      />
    </YStack>
  );
}

function SidebarSection({ category, activeSlug }: { category: (typeof categories)[number]; activeSlug?: string }) {
  const [open, setOpen] = useState(true);
  return (
    <YStack testID={`DocumentationLayout.Sidebar.Section.${category.key}`}>
      <Button
        chromeless
        size="$3"
        justifyContent="flex-start"
        aria-expanded={open}
        onPress={() => setOpen(!open)}
        icon={open ? <ChevronDown size={16} /> : <ChevronRight size={16} />}
      >
        <SizableText size="$3" fontWeight="600">
          {category.title}
        </SizableText>
      </Button>
      {open
        ? category.entries.map((entry) => (
            <NavigationRow
              key={entry.slug}
              href={buildComponentDocumentationPath(entry.slug)}
              title={entry.title}
              depth={1}
              active={entry.slug === activeSlug}
              testID={`DocumentationLayout.Sidebar.${entry.slug}`}
            />
          ))
        : null}
    </YStack>
  );
}

function Sidebar({ activeSlug }: { activeSlug?: string }) {
  return (
    <YStack width={280} flexShrink={0} display="none" $lg={{ display: "flex" }}>
      <SidePanel testID="DocumentationLayout.Sidebar">
        <YStack className="thin-scrollbar" maxHeight="calc(100vh - 96px)" overflow="scroll" padding="$2" style={{ overflowY: "auto" }}>
          <NavigationRow href={buildComponentDocumentationPath()} title={__("Overview")} active={activeSlug === undefined} testID="DocumentationLayout.Sidebar.overview" />
          {categories.map((category) => (
            <SidebarSection key={category.key} category={category} activeSlug={activeSlug} />
          ))}
        </YStack>
      </SidePanel>
    </YStack>
  );
}

const contentScrolling = { scrollEnabled: false, contentContainerStyle: { paddingHorizontal: 0, paddingBottom: 0 } };

export interface DocumentationLayoutProps {
  /** The component page being shown; none on the overview. */
  activeSlug?: string;
  components: ComponentMap;
  text: string;
}

/** The reference's frame: the page text beside the list of pages, which folds into a menu in narrow windows. */
export function DocumentationLayout({ activeSlug, components, text }: DocumentationLayoutProps) {
  return (
    <YStack testID="DocumentationLayout" flexDirection="column" $lg={{ flexDirection: "row" }} width="100%">
      <CompactNavigation activeSlug={activeSlug} />
      <YStack testID="DocumentationLayout.Content" flex={1} minWidth={0} paddingTop={24} paddingHorizontal={24} paddingBottom={64}>
        <MdxDocument doc={null} preview components={components} scrollViewProps={contentScrolling}>
          {text}
        </MdxDocument>
      </YStack>
      <Sidebar activeSlug={activeSlug} />
    </YStack>
  );
}
