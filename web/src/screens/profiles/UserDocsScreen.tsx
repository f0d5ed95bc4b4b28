"use client";

import { useAtomValue } from "jotai";
import { FilePlus, Sparkles } from "lucide-react";
import { H1, XStack, YStack } from "tamagui";
import { useSignedIn } from "@/app-shell/layout/navigationData";
import { useCurrentOrganization } from "@/app-shell/layout/organization";
import { PageHead } from "@/app-shell/PageHead";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { DeviceDocsList, UserDocsList } from "@/data/operations";
import { __ } from "@/i18n/localisation";
import LinkButton from "@/routing/RouterLink";
import { useLocalSearchParams } from "@/routing/params";
import { DocGrid } from "@/screens/catalogue/DocGrid";
import { docLayoutAtom } from "@/screens/catalogue/docLayout";
import type { CardDoc } from "@/screens/catalogue/DocPreview";
import { usePagedQuery } from "@/screens/catalogue/usePagedQuery";
import { EmptyState } from "@/ui/frame/EmptyState";
import { routeUserId } from "./profileRoute";

/** A user's or the current organization's documents; signed out, the documents made on this device. */
export function UserDocsScreen({ organizationRoute = false }: { organizationRoute?: boolean }) {
  const params = useLocalSearchParams();
  const signedIn = useSignedIn();
  const ready = useApolloIdentityReady();
  const [organization] = useCurrentOrganization();
  const layout = useAtomValue(docLayoutAtom);
  const userId = routeUserId(params.userId) ?? (organizationRoute ? organization?.username || organization?.id || null : null);
  // Without a user the service answers the viewer's own documents: the organization's page waits for its account.
  const paged = usePagedQuery<CardDoc>(signedIn ? UserDocsList : DeviceDocsList, {
    path: signedIn ? "user.docs" : "device.docs",
    variables: signedIn ? { userId } : {},
    skip: !ready || (signedIn && organizationRoute && !userId),
  });

  return (
    <YStack testID="UserDocsScreen" width="100%" maxWidth={1120} alignSelf="center" paddingHorizontal="$4" paddingTop="$6" paddingBottom={96} gap="$4">
      <PageHead title={__("Docs")} />
      <XStack alignItems="center" justifyContent="space-between">
        <H1 size="$8" fontWeight="700">
          {__("Docs")}
        </H1>
        {paged.nodes.length > 0 ? (
          <LinkButton href="doc/create" testID="UserDocsScreen.NavBar.CreateDoc" icon={FilePlus}>
            {__("New Doc")}
          </LinkButton>
        ) : null}
      </XStack>
      <DocGrid
        key={signedIn ? "user" : "device"}
        paged={paged}
        layout={layout}
        endless
        showVisibility
        cardTestID={(doc) => `UserDocsScreen.DocItem:${doc.id}`}
        testID="UserDocsScreen.List"
        empty={
          <EmptyState testID="UserDocsScreen.Empty" icon={Sparkles} title={__("Create engaging content")} description={__("Share your thoughts, ideas, and stories with the world by creating your first doc.")}>
            <LinkButton href="doc/create" testID="UserDocsScreen.CreateDoc">
              {__("Create a Doc")}
            </LinkButton>
          </EmptyState>
        }
      />
    </YStack>
  );
}
