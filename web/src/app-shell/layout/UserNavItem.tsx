"use client";

import { useApolloClient } from "@apollo/client";
import { ChevronDown, CircleUser } from "lucide-react";
import { SizableText, XStack } from "tamagui";
import { useAuth } from "@/app-shell/auth/useAuth";
import { __ } from "@/i18n/localisation";
import { AccountAvatar } from "@/ui/frame/AccountAvatar";
import { Menu, type MenuItems } from "@/ui/overlays/Menu";
import { Alert } from "@/feedback/Alert";
import { useViewer, type NavigationUser } from "./navigationData";
import { useCurrentOrganization } from "./organization";
import { ProfileMenu } from "./ProfileMenu";

export interface UserNavItemProps {
  /** The sidebar's full-width form; otherwise the title bar's avatar. */
  expanded?: boolean;
}

/** The account menu. */
export function UserNavItem({ expanded = false }: UserNavItemProps) {
  const { viewer, loading, error, refetch } = useViewer();
  const [organization] = useCurrentOrganization();
  const client = useApolloClient();
  const { logout } = useAuth();
  const organizations = viewer?.organizations?.nodes ?? [];
  const memberOrganization = organization ? organizations.find((account) => account.id === organization.id) : undefined;
  const shown: NavigationUser | null = memberOrganization ?? viewer;
  const label = shown
    ? shown.username || shown.name || ""
    : error
      ? __("Could not load account")
      : loading
        ? __("Loading account…")
        : "";
  const payoutsOwner = organization?.username ?? viewer?.username ?? viewer?.id;

  const items: MenuItems = [
    !viewer &&
      (loading && !error
        ? { key: "loading", title: __("Loading account…"), disabled: true }
        : { key: "retry", title: __("Retry loading account"), onSelect: refetch }),
    viewer && {
      key: "update",
      title: shown?.name || shown?.username || "",
      description: __("Edit account"),
      ...(organization
        ? {
            testID: "Header.UserNavItem.UpdateOrganization",
            href: { pathname: "organization/[userId]/update", params: { userId: organization.username ?? organization.id } },
          }
        : { testID: "Header.UserNavItem.UpdateUser", href: "user/update" }),
    },
    viewer && organizations.length > 0 && { key: "switch", content: <ProfileMenu mode="sub" viewer={viewer} /> },
    viewer &&
      organizations.length === 0 && {
        key: "create-organization",
        title: __("Create Organization"),
        href: "organization/create",
        testID: "Header.UserNavItem.CreateOrganization",
      },
    viewer && !organization && { key: "subscriptions", title: __("Subscriptions"), href: "subscriptions", testID: "Header.UserNavItem.ViewerSubscriptions" },
    viewer && !organization && { key: "cards", title: __("Payment Methods"), href: "cards", testID: "Header.UserNavItem.ViewerCards" },
    viewer && {
      key: "payouts",
      title: __("Payouts"),
      href: { pathname: "[userId]/payouts", params: { userId: payoutsOwner } },
      testID: "Header.UserNavItem.UserPayouts",
    },
    viewer && {
      key: "account",
      title: __("Account"),
      href: organization ? { pathname: "organization/[userId]/account", params: { userId: organization.username ?? organization.id } } : "account",
      testID: "Header.UserNavItem.Account",
    },
    { key: "settings", title: __("Settings"), href: "settings", testID: "Header.UserNavItem.Settings" },
    {
      key: "logout",
      title: __("Sign Out"),
      testID: "Header.UserNavItem.Logout",
      onSelect: () =>
        Alert.alert(__("Sign out?"), __("Are you sure you want to sign out?"), [
          { text: __("Cancel"), style: "cancel" },
          { text: __("Sign Out"), style: "destructive", onPress: () => void logout({ client }) },
        ]),
    },
  ];

  const avatar = shown ? <AccountAvatar item={shown} size="$2" circular /> : <CircleUser size={24} />;
  const trigger = (
    <XStack
      testID="Header.UserNavItem"
      role="button"
      // Shown with the name, the button is named by what it shows; as the avatar alone, by the name.
      aria-label={expanded && label ? undefined : label || __("Account")}
      tabIndex={0}
      alignItems="center"
      gap="$2"
      flex={expanded ? 1 : undefined}
      // Room for a short name: an action beside it that leaves less goes to the next line.
      minWidth={expanded ? 120 : 0}
      paddingHorizontal="$2"
      height={38}
      borderRadius="$4"
      cursor="pointer"
      hoverStyle={{ backgroundColor: "var(--sidebarHover)" as never }}
    >
      {avatar}
      {expanded ? (
        <SizableText testID="Header.UserNavItem.Name" size="$4" numberOfLines={1} flex={1}>
          {label}
        </SizableText>
      ) : null}
      <ChevronDown size={14} />
    </XStack>
  );

  return <Menu trigger={trigger} items={items} />;
}
