"use client";

import { FileSearch } from "lucide-react";
import { useEffect, useState } from "react";
import { H1, Paragraph, SizableText, XStack, YStack } from "tamagui";
import { __ } from "@/i18n/localisation";
import { getAppHomeHref } from "@/app-shell/layout/constants";
import { Link } from "@/routing/Link";

export function NotFoundScreen() {
  // The address is only known in the web view; the page itself is pre-rendered once for every unknown path.
  const [path, setPath] = useState("");
  useEffect(() => setPath(window.location.pathname), []);

  return (
    <YStack testID="NotFoundScreen" flexGrow={1} alignItems="center" justifyContent="center" gap="$3" padding="$8">
      <FileSearch role="img" aria-label={__("A traveler looking for a missing document")} size={96} strokeWidth={1.25} opacity={0.6} />
      <H1 size="$9">{__("Not Found")}</H1>
      <Paragraph>{__("The page you are looking for can't be found.")}</Paragraph>
      <SizableText size="$2" color="$color10" minHeight="$1">
        {path}
      </SizableText>
      <Link href={getAppHomeHref()} data-testid="NotFoundScreen.HomeLink" className="app-navigation-link">
        <XStack backgroundColor="$color5" hoverStyle={{ backgroundColor: "$color6" }} paddingHorizontal="$4" paddingVertical="$2.5" borderRadius="$4">
          <SizableText size="$4" fontWeight="600">
            {__("Go to the home page")}
          </SizableText>
        </XStack>
      </Link>
    </YStack>
  );
}
