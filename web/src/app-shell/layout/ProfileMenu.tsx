"use client";

import { useApolloClient } from "@apollo/client";
import { Check } from "lucide-react";
import type { ReactElement } from "react";
import { SizableText, YStack } from "tamagui";
import { useAuth } from "@/app-shell/auth/useAuth";
import { __ } from "@/i18n/localisation";
import { useRouter } from "@/routing/useRouter";
import { Menu, type MenuItems } from "@/ui/overlays/Menu";
import { menuEntries } from "@/ui/overlays/menuModel";
import type { NavigationUser, ViewerState } from "./navigationData";
import { useCurrentOrganization } from "./organization";

export interface ProfileMenuProps {
  trigger?: ReactElement;
  /** "sub" draws it as a submenu of another menu, "sheet" as a sheet. */
  mode?: "sub" | "menu" | "sheet";
  viewer?: ViewerState["viewer"];
}

/** The accounts the viewer can act as. */
export function ProfileMenu({ trigger, mode = "menu", viewer }: ProfileMenuProps) {
  const [organization, setOrganization] = useCurrentOrganization();
  const router = useRouter();
  const client = useApolloClient();
  const { logout } = useAuth();
  const organizations: NavigationUser[] = viewer?.organizations?.nodes ?? [];
  const check = <Check size={14} />;
  const items: MenuItems = [
    viewer && {
      key: "viewer",
      title: viewer.username || viewer.name || "",
      description: __("User account"),
      iconAfter: organization ? undefined : check,
      onSelect: () => {
        setOrganization(null);
        void router.replace("/docs");
      },
    },
    ...organizations.map((account, position) => ({
      key: `organization:${account.id}`,
      testID: `ProfileMenu.Item.User:${position}`,
      title: account.username || account.name || "",
      description: __("Organization account"),
      iconAfter: organization?.id === account.id ? check : undefined,
      onSelect: () => {
        setOrganization({ id: account.id, username: account.username, name: account.name });
        void router.replace({ pathname: "organization/[userId]/docs", params: { userId: account.username ?? account.id } });
      },
    })),
    !viewer && { key: "sign-out", title: __("Sign Out"), onSelect: () => void logout({ client }) },
    { key: "add-organization", title: __("Add Organization"), href: "organization/create" },
  ];

  if (mode !== "sub") return <Menu trigger={trigger} items={items} mode={mode} />;
  return (
    <Menu.Sub>
      <Menu.SubTrigger testID="Header.UserNavItem.Organization">
        {trigger ?? <SizableText size="$4" fontWeight="500">{__("Switch Account")}</SizableText>}
      </Menu.SubTrigger>
      <Menu.SubContent>
        <YStack>
          {menuEntries(items).map((item) => (
            <Menu.Item key={item.key} {...item} />
          ))}
        </YStack>
      </Menu.SubContent>
    </Menu.Sub>
  );
}
