"use client";

import { useQuery } from "@apollo/client";
import { ChevronRight, Pencil, Repeat, Settings, Wallet } from "lucide-react";
import { SizableText, XStack, YStack } from "tamagui";
import { withAuth } from "@/app-shell/auth/withAuth";
import { useViewer } from "@/app-shell/layout/navigationData";
import { useCurrentOrganization } from "@/app-shell/layout/organization";
import { ProfileMenu } from "@/app-shell/layout/ProfileMenu";
import { PageHead } from "@/app-shell/PageHead";
import { User } from "@/data/operations";
import { __ } from "@/i18n";
import type { Href } from "@/routing/href";
import { Link } from "@/routing/Link";
import { useLocalSearchParams } from "@/routing/params";
import { AccountAvatar } from "@/ui/frame/AccountAvatar";
import { LoadingBar } from "@/ui/frame/LoadingBar";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { ScreenHeader } from "@/ui/frame/ScreenHeader";

interface OrganizationCard {
  id: string;
  name?: string | null;
  username?: string | null;
  description?: string | null;
  avatar?: { uri?: string | null; thumbnail?: string | null } | null;
}

function RowContent({ title, icon: Icon }: { title: string; icon: typeof Pencil }) {
  return (
    <XStack alignItems="center" gap="$3" paddingHorizontal="$3" paddingVertical="$3" hoverStyle={{ backgroundColor: "$color2" }} cursor="pointer">
      <Icon size={18} />
      <SizableText flex={1} size="$4">
        {title}
      </SizableText>
      <ChevronRight size={16} />
    </XStack>
  );
}

function LinkRow({ testID, title, icon, href }: { testID: string; title: string; icon: typeof Pencil; href: Href }) {
  return (
    <Link href={href} data-testid={testID} style={{ textDecoration: "none", color: "inherit" }}>
      <RowContent title={title} icon={icon} />
    </Link>
  );
}

/** An organization's hub: its card, editing, switching accounts, payouts and settings. */
function OrganizationAccountScreenContent() {
  const { userId } = useLocalSearchParams<{ userId: string }>();
  const [organization] = useCurrentOrganization();
  const { viewer } = useViewer();
  const accountId = userId || organization?.username || undefined;
  const query = useQuery<{ user?: OrganizationCard | null }>(User, { variables: { userId: accountId }, skip: !accountId, fetchPolicy: "cache-and-network" });
  const account = query.data?.user;
  const routeUser = account?.username ?? account?.id ?? accountId ?? "";
  return (
    <ScreenContainer size={640} testID="OrganizationAccountScreen" paddingHorizontal="$4" paddingBottom="$8" gap="$4">
      <PageHead title={__("Account")} />
      <ScreenHeader title={__("Account")} />
      <LoadingBar loading={query.loading} />
      {account ? (
        <XStack testID="OrganizationAccountScreen.Card" alignItems="center" gap="$3" padding="$4" borderWidth={1} borderColor="$borderColor" borderRadius="$6">
          <AccountAvatar item={account} size="$6" />
          <YStack flex={1} minWidth={0}>
            <SizableText size="$6" fontWeight="700" numberOfLines={1}>
              {account.name}
            </SizableText>
            {account.username ? (
              <SizableText size="$3" color="$color10">
                @{account.username}
              </SizableText>
            ) : null}
          </YStack>
        </XStack>
      ) : null}
      <YStack borderWidth={1} borderColor="$borderColor" borderRadius="$6" overflow="hidden">
        <LinkRow
          testID="OrganizationAccountScreen.Row.UpdateOrganization"
          title={__("Edit account")}
          icon={Pencil}
          href={{ pathname: "organization/[userId]/update", params: { userId: routeUser } }}
        />
        <ProfileMenu
          mode="sheet"
          viewer={viewer}
          trigger={
            <YStack testID="OrganizationAccountScreen.Row.SwitchUser" role="button" aria-label={__("Switch Account")}>
              <RowContent title={__("Switch Account")} icon={Repeat} />
            </YStack>
          }
        />
        <LinkRow testID="OrganizationAccountScreen.Row.UserPayouts" title={__("Payouts")} icon={Wallet} href={{ pathname: "[userId]/payouts", params: { userId: routeUser } }} />
        <LinkRow testID="OrganizationAccountScreen.Row.Settings" title={__("Settings")} icon={Settings} href="settings" />
      </YStack>
    </ScreenContainer>
  );
}

export const OrganizationAccountScreen = withAuth(OrganizationAccountScreenContent);
