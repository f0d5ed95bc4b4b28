"use client";

import Link from "next/link";
import { useEffect, useState } from "react";
import { H1, Paragraph, SizableText, XStack, YStack } from "tamagui";
import { getAppHomeHref } from "../layout/constants";

export function NotFoundScreen() {
  // The address is only known in the web view; the page itself is pre-rendered once for every unknown path.
  const [path, setPath] = useState("");
  useEffect(() => setPath(window.location.pathname), []);

  return (
    <YStack testID="NotFoundScreen" flexGrow={1} alignItems="center" justifyContent="center" gap="$3" padding="$8">
      <H1 size="$9">Not Found</H1>
      <Paragraph>The page you are looking for can&apos;t be found.</Paragraph>
      <SizableText size="$2" color="$color10" minHeight="$1">
        {path}
      </SizableText>
      <Link href={getAppHomeHref()} data-testid="NotFoundScreen.HomeLink" className="app-navigation-link">
        <XStack backgroundColor="$color5" hoverStyle={{ backgroundColor: "$color6" }} paddingHorizontal="$4" paddingVertical="$2.5" borderRadius="$4">
          <SizableText size="$4" fontWeight="600">
            Go to the home page
          </SizableText>
        </XStack>
      </Link>
    </YStack>
  );
}
