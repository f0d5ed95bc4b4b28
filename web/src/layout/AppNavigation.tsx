"use client";

import Link from "next/link";
import type { ReactNode } from "react";
import { SizableText, XStack, YStack } from "tamagui";

// The signed-out destinations; the viewer's documents arrive with the data layer, until then they are loading.
function NavigationRow({ href, testID, children }: { href: string; testID: string; children: ReactNode }) {
  return (
    <Link href={href} prefetch={false} data-testid={testID} className="app-navigation-link">
      <XStack minHeight={38} alignItems="center" paddingHorizontal="$3" borderRadius="$4" hoverStyle={{ backgroundColor: "var(--sidebarHover)" }}>
        <SizableText size="$4" numberOfLines={1}>
          {children}
        </SizableText>
      </XStack>
    </Link>
  );
}

export function AppNavigation() {
  return (
    <YStack testID="AppNavigation.Expanded" flex={1} paddingHorizontal="$3" gap="$1">
      <NavigationRow href="/doc/create" testID="AppNavigation.Create">
        New doc
      </NavigationRow>
      <NavigationRow href="/library" testID="AppNavigation.Library">
        Library
      </NavigationRow>
      <NavigationRow href="/explore" testID="AppNavigation.Explore">
        Explore
      </NavigationRow>
      <YStack testID="AppNavigation.Section.Docs" flex={1} paddingTop="$3" gap="$1">
        <NavigationRow href="/docs" testID="AppNavigation.Section.Docs.Link">
          Docs
        </NavigationRow>
        <SizableText size="$2" color="$color10" paddingHorizontal="$3">
          Loading documents...
        </SizableText>
      </YStack>
      <YStack testID="AppNavigation.Account" paddingVertical="$3">
        <NavigationRow href="/signin" testID="AppNavigation.SignIn">
          Sign In
        </NavigationRow>
      </YStack>
    </YStack>
  );
}
