"use client";

import { ArrowLeft, ArrowRight, Check, ChevronDown, ChevronRight } from "lucide-react";
import { useState, type MouseEvent } from "react";
import { Separator, SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { NavigationRow } from "@/blocks/markdown/ReaderNavigation";
import type { DocPageEntry } from "@/documents/pages/pageTree";
import { __ } from "@/i18n/localisation";
import { Link } from "@/routing/Link";
import { Menu } from "@/ui/overlays/Menu";
import { readerHref, type ReaderRoute } from "./readerModel";

export interface PageChoice {
  route: ReaderRoute;
  onSelect: (pathSlugs: readonly string[]) => void;
}

/** Page links lead to their address and select the page in place, without a new history entry. */
function pageLink({ route, onSelect }: PageChoice, pathSlugs: readonly string[]) {
  return {
    href: readerHref(route, pathSlugs),
    onPress: (event: MouseEvent<HTMLAnchorElement>) => {
      event.preventDefault();
      onSelect(pathSlugs);
    },
  };
}

export interface PageListProps extends PageChoice {
  rootLabel: string;
  outline: readonly DocPageEntry[];
  activePath: string | null;
}

export function DocPageOutline({ rootLabel, outline, activePath, ...choice }: PageListProps) {
  const [open, setOpen] = useState(true);
  return (
    <YStack testID="DocDetailScreen.Outline" gap="$1">
      <Button chromeless size="$3" justifyContent="flex-start" aria-expanded={open} onPress={() => setOpen(!open)} icon={open ? <ChevronDown size={16} /> : <ChevronRight size={16} />}>
        <SizableText size="$3" fontWeight="600">
          {__("Pages")}
        </SizableText>
      </Button>
      {open ? (
        <YStack paddingHorizontal="$2">
          <NavigationRow {...pageLink(choice, [])} title={rootLabel} active={activePath === ""} subtle testID="DocDetailScreen.Outline.Root" />
          {outline.map((entry) => (
            <NavigationRow key={entry.page.id} {...pageLink(choice, entry.pathSlugs)} title={entry.page.name || entry.path} depth={entry.depth} active={activePath === entry.path} subtle testID={`DocDetailScreen.Outline.${entry.path}`} />
          ))}
        </YStack>
      ) : null}
    </YStack>
  );
}

const PICKER_INDENT = 18;

export function DocPagePicker({ rootLabel, outline, activePath, activeLabel, showActiveLabel, onSelect }: PageListProps & { activeLabel: string; showActiveLabel: boolean }) {
  const entries = [{ key: "root", title: rootLabel, path: "", pathSlugs: [] as readonly string[], depth: 0 }, ...outline.map((entry) => ({ key: entry.page.id, title: entry.page.name || entry.path, path: entry.path, pathSlugs: entry.pathSlugs, depth: entry.depth }))];
  return (
    <Menu
      testID="DocDetailScreen.PagePicker"
      trigger={
        <Button testID="DocDetailScreen.PagePicker.Trigger" size="$3" justifyContent="space-between" iconAfter={<ChevronDown size={16} />}>
          <SizableText size="$3" numberOfLines={1}>
            {showActiveLabel && activeLabel ? activeLabel : __("Pages")}
          </SizableText>
        </Button>
      }
      items={entries.map((entry) => ({
        key: entry.key,
        title: entry.title,
        fontWeight: entry.path === activePath ? "700" : "400",
        leftView: entry.depth > 0 ? <YStack width={entry.depth * PICKER_INDENT} alignSelf="stretch" borderRightWidth={1} borderColor="$color6" marginRight="$2" /> : undefined,
        rightView: entry.path === activePath ? <Check size={16} aria-label={__("Selected")} /> : undefined,
        onSelect: () => onSelect(entry.pathSlugs),
      }))}
    />
  );
}

export function DocBreadcrumb({ rootLabel, ancestors, ...choice }: PageChoice & { rootLabel: string; ancestors: readonly DocPageEntry[] }) {
  const crumbs = [{ key: "root", title: rootLabel, pathSlugs: [] as readonly string[] }, ...ancestors.map((entry) => ({ key: entry.page.id, title: entry.page.name || entry.path, pathSlugs: entry.pathSlugs }))];
  return (
    <XStack testID="DocDetailScreen.Breadcrumb" role="navigation" aria-label={__("Breadcrumb")} flexWrap="wrap" alignItems="center" gap="$2">
      {crumbs.map((crumb, index) => (
        <XStack key={crumb.key} alignItems="center" gap="$2">
          {index > 0 ? (
            <SizableText size="$3" color="$color9" aria-hidden>
              {">"}
            </SizableText>
          ) : null}
          <Link {...pageLink(choice, crumb.pathSlugs)} style={{ textDecoration: "none" }}>
            <SizableText size="$3" color="$color10" hoverStyle={{ color: "$color12" }}>
              {crumb.title}
            </SizableText>
          </Link>
        </XStack>
      ))}
    </XStack>
  );
}

interface PagerCard {
  entry: DocPageEntry;
  label: string;
}

function PagerLink({ card, direction, choice }: { card: PagerCard; direction: "previous" | "next"; choice: PageChoice }) {
  const previous = direction === "previous";
  return (
    <Link
      {...pageLink(choice, card.entry.pathSlugs)}
      data-testid={previous ? "DocDetailScreen.PagePager.Previous" : "DocDetailScreen.PagePager.Next"}
      aria-label={previous ? __("Previous: %s", card.label) : __("Next: %s", card.label)}
      style={{ textDecoration: "none", flex: 1, maxWidth: "50%", marginLeft: previous ? 0 : "auto", display: "flex" }}
    >
      <XStack flex={1} minHeight={72} alignItems="center" gap="$3" padding="$3" borderWidth={1} borderColor="$borderColor" borderRadius="$4" hoverStyle={{ backgroundColor: "$color2" }} flexDirection={previous ? "row" : "row-reverse"}>
        {previous ? <ArrowLeft size={18} /> : <ArrowRight size={18} />}
        <YStack flex={1} alignItems={previous ? "flex-start" : "flex-end"}>
          <SizableText size="$2" color="$color10">
            {previous ? __("Previous") : __("Next")}
          </SizableText>{" "}
          <SizableText size="$4" fontWeight="600" numberOfLines={2} textAlign={previous ? "left" : "right"}>
            {card.label}
          </SizableText>
        </YStack>
      </XStack>
    </Link>
  );
}

export function DocPagePager({ previous, next, ...choice }: PageChoice & { previous: PagerCard | null; next: PagerCard | null }) {
  if (!previous && !next) return null;
  return (
    <YStack testID="DocDetailScreen.PagePager" gap="$4" marginTop="$6">
      <Separator />
      <XStack gap="$3">
        {previous ? <PagerLink card={previous} direction="previous" choice={choice} /> : null}
        {next ? <PagerLink card={next} direction="next" choice={choice} /> : null}
      </XStack>
    </YStack>
  );
}
