"use client";

import { useQuery } from "@apollo/client";
import {
  ArrowLeftRight,
  CircleUser,
  CreditCard,
  FilePlus,
  FlaskConical,
  Landmark,
  LogIn,
  Pencil,
  Repeat,
  Settings,
  Sparkles,
  UserPlus,
  Users,
  type LucideIcon,
} from "lucide-react";
import { SizableText, XStack, YStack } from "tamagui";
import { ProfileMenu } from "@/app-shell/layout/ProfileMenu";
import { useSignedIn } from "@/app-shell/layout/navigationData";
import { PageHead } from "@/app-shell/PageHead";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { ViewerAccount } from "@/data/operations";
import { __, __n } from "@/i18n";
import { Link } from "@/routing/Link";
import LinkButton from "@/routing/RouterLink";
import { ListRow } from "@/ui/frame/ListRow";
import { LoadingBar } from "@/ui/frame/LoadingBar";
import { NavBar } from "@/ui/frame/NavBar";
import { RowGroup } from "@/ui/frame/RowGroup";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { AccountAvatar } from "@/ui/frame/AccountAvatar";
import { countLinks, hubRows, paidPlanName, type HubRow, type HubRowKey, type HubViewer } from "./accountRows";

const ROW_ICONS: Record<HubRowKey, LucideIcon> = {
  SignIn: LogIn,
  InviteUsers: UserPlus,
  Sample: FlaskConical,
  Subscribe: CircleUser,
  CreateDoc: FilePlus,
  SwitchUser: ArrowLeftRight,
  CreateOrganization: Users,
  ViewerSubscriptions: Repeat,
  ViewerCards: CreditCard,
  UserPayouts: Landmark,
  Settings,
};

function rowTitle(key: HubRowKey): string {
  switch (key) {
    case "SignIn":
      return __("Sign In");
    case "InviteUsers":
      return __("Tell Friends");
    case "Sample":
      return __("Sample");
    case "Subscribe":
      return __("Manage Subscriptions");
    case "CreateDoc":
      return __("Create Doc");
    case "SwitchUser":
      return __("Switch Account");
    case "CreateOrganization":
      return __("Create Organization");
    case "ViewerSubscriptions":
      return __("Subscriptions");
    case "ViewerCards":
      return __("Payment Methods");
    case "UserPayouts":
      return __("Payouts");
    case "Settings":
      return __("Settings");
  }
}

function HubRowView({ row, viewer }: { row: HubRow; viewer: HubViewer | null }) {
  const plan = row.key === "Subscribe" ? paidPlanName(viewer?.usage?.limits) : null;
  const icon = row.key === "Subscribe" && plan ? Sparkles : ROW_ICONS[row.key];
  const rightView =
    row.key === "Subscribe" ? (
      <SizableText size="$4" color="$color10">
        {plan ? __("%s plan", plan) : __("Free plan")}
      </SizableText>
    ) : undefined;
  const testID = `ViewerAccountScreen.Row.${row.key}`;
  const listRow = <ListRow title={rowTitle(row.key)} icon={icon} rightView={rightView} alignItems="center" />;
  if (!row.href) return <ProfileMenu mode="sheet" viewer={viewer} trigger={<YStack testID={testID}>{listRow}</YStack>} />;
  return (
    <Link href={row.href} data-testid={testID} style={{ textDecoration: "none", color: "inherit", display: "block" }}>
      {listRow}
    </Link>
  );
}

function ViewerCard({ viewer }: { viewer: HubViewer }) {
  return (
    <YStack gap="$3">
      <Link href="user/update" data-testid="ViewerAccountScreen.Row.UpdateUser" style={{ textDecoration: "none", color: "inherit", display: "block" }}>
        <RowGroup>
          <ListRow
            leftView={<AccountAvatar item={viewer} circular />}
            title={
              <ListRow.Title testID="ViewerAccountScreen.Name" size="$4" fontWeight="600" numberOfLines={1}>
                {viewer.name || viewer.username}
              </ListRow.Title>
            }
            subtitle={__("Edit account")}
            rightView={<Pencil size={18} />}
          />
        </RowGroup>
      </Link>
      <XStack gap="$2" flexWrap="wrap">
        {countLinks(viewer).map((link) => (
          <LinkButton key={link.key} testID={`ViewerAccountScreen.Row.${link.key}`} href={link.href} size="$3">
            {link.key === "UserDetail"
              ? __n("%s doc", "%s docs", link.count, link.count)
              : link.key === "UserFollowers"
                ? __n("%s follower", "%s followers", link.count, link.count)
                : __n("%s following", "%s following", link.count, link.count)}
          </LinkButton>
        ))}
      </XStack>
    </YStack>
  );
}

/** The signed-in user's own place: their card and counts, and the way to everything about their account. */
export function ViewerAccountScreen() {
  const ready = useApolloIdentityReady();
  const signedIn = useSignedIn();
  const query = useQuery<{ viewer?: HubViewer | null }>(ViewerAccount, { skip: !ready || !signedIn, fetchPolicy: "cache-and-network" });
  const viewer = signedIn ? (query.data?.viewer ?? null) : null;
  const loading = !ready || (signedIn && query.loading && !viewer);
  return (
    <ScreenContainer testID="ViewerAccountScreen" size={720} paddingBottom="$8">
      <PageHead title={__("Account")} />
      <NavBar title={__("Account")} />
      <LoadingBar loading={loading} />
      <YStack gap="$4" padding="$4">
        {viewer ? <ViewerCard viewer={viewer} /> : null}
        <RowGroup>
          {hubRows(viewer, loading).map((row) => (
            <HubRowView key={row.key} row={row} viewer={viewer} />
          ))}
        </RowGroup>
      </YStack>
    </ScreenContainer>
  );
}
