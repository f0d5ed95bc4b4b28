"use client";

import { Hash } from "lucide-react";
import { useMemo } from "react";
import { H1, Paragraph, YStack } from "tamagui";
import { useSignedIn } from "@/app-shell/layout/navigationData";
import { PageHead } from "@/app-shell/PageHead";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { DocsList } from "@/data/operations";
import { __ } from "@/i18n/localisation";
import LinkButton from "@/routing/RouterLink";
import { useLocalSearchParams } from "@/routing/params";
import { DocSection } from "@/screens/catalogue/DocSection";
import { EmptyState } from "@/ui/frame/EmptyState";
import { readTagRoute, tagSignInHref } from "./tagAddress";

/** The documents with one tag: the viewer's private ones, or the public ones. */
export function TagScreen() {
  const params = useLocalSearchParams();
  const route = useMemo(() => readTagRoute(params), [params]);
  const signedIn = useSignedIn();
  const ready = useApolloIdentityReady();

  if (route.privateScope && ready && !signedIn) {
    return (
      <YStack testID="TagScreen" flex={1}>
        <EmptyState testID="TagScreen.SignIn" icon={Hash} title={route.tag} description={__("Sign in to see your private docs with this tag.")}>
          <LinkButton href={tagSignInHref(route)} testID="TagScreen.SignInLink">
            {__("Sign In")}
          </LinkButton>
        </EmptyState>
      </YStack>
    );
  }

  return (
    <YStack testID="TagScreen" width="100%" maxWidth={1120} alignSelf="center" paddingHorizontal="$4" paddingTop="$6" paddingBottom={96} gap="$4">
      <PageHead title={route.tag} />
      <YStack gap="$1">
        <H1 testID="TagScreen.Title" size="$9" fontWeight="700">
          {route.tag}
        </H1>
        <Paragraph color="$color11">{route.privateScope ? __("Your private docs") : __("Public docs")}</Paragraph>
      </YStack>
      <DocSection
        query={DocsList}
        path="doc.docs"
        variables={{ tag: route.tag, privateOnly: route.privateScope, limit: 20 }}
        skip={!route.tag || !ready}
        layout="list"
        metadata="author"
        title={null}
        emptyIcon={Hash}
        emptyTitle={__("No docs with this tag")}
        emptyMessage={route.privateScope ? __("Your private docs with this tag will appear here.") : __("Public docs with this tag will appear here.")}
        testID="TagScreen.Section"
      />
    </YStack>
  );
}
