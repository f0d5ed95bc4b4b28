"use client";

import { ChevronDown, ChevronRight, Plus } from "lucide-react";
import { useState, type ReactNode } from "react";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import type { Href } from "@/routing/href";
import { Link } from "@/routing/Link";
import LinkButton from "@/routing/RouterLink";
import { KeyBadge } from "@/ui/overlays/Tooltip";
import { useMediaQuery } from "@/ui/useMediaQuery";

interface SectionAction {
  label: string;
  href: Href;
  badge?: string;
}

export interface NavigationSectionProps {
  value: string;
  title: string;
  titleHref: Href;
  testID: string;
  action: SectionAction;
  children: ReactNode;
}

/** A collapsible group of the sidebar, expanded at first, whose header links to its destination. */
export function NavigationSection({ value, title, titleHref, testID, action, children }: NavigationSectionProps) {
  const [expanded, setExpanded] = useState(true);
  const [hovered, setHovered] = useState(false);
  const touch = useMediaQuery("(hover: none)");
  const showControls = hovered || touch;

  return (
    <YStack testID={testID} data-value={value} gap="$0.5">
      <XStack
        alignItems="center"
        minHeight={30}
        paddingLeft="$3"
        onMouseEnter={() => setHovered(true)}
        onMouseLeave={() => setHovered(false)}
        onFocus={() => setHovered(true)}
        onBlur={() => setHovered(false)}
      >
        <Link href={titleHref} prefetch={false} data-testid={`${testID}.Link`} className="app-navigation-link" style={{ flex: 1 }}>
          <SizableText size="$2" fontWeight="600" color="$color10">
            {title}
          </SizableText>
        </Link>
        <XStack opacity={showControls ? 1 : 0} alignItems="center" gap="$1">
          <Button
            size="$1.5"
            chromeless
            circular
            aria-label={__("Toggle %s", title)}
            aria-expanded={expanded}
            icon={expanded ? <ChevronDown size={14} /> : <ChevronRight size={14} />}
            onPress={() => setExpanded(!expanded)}
          />
          <LinkButton
            testID={`AppNavigation.SectionAction:${action.label}`}
            href={action.href}
            linkProps={{ prefetch: false }}
            size="$1.5"
            chromeless
            aria-label={action.label}
            icon={<Plus size={14} />}
          >
            {action.badge ? <KeyBadge>{action.badge}</KeyBadge> : null}
          </LinkButton>
        </XStack>
      </XStack>
      {expanded ? <YStack gap="$0.5">{children}</YStack> : null}
    </YStack>
  );
}

/** The line a section shows when it has no rows. */
export function SectionNote({ children }: { children: ReactNode }) {
  return (
    <SizableText size="$2" color="$color10" paddingHorizontal="$3" paddingVertical="$1.5">
      {children}
    </SizableText>
  );
}
