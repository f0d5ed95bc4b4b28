import { CircleUser, Compass, FileText, Folder, Library, Plus, type LucideIcon } from "lucide-react";
import { __ } from "@/i18n/localisation";
import type { Href } from "@/routing/href";
import type { OrganizationAccount } from "./organization";

export type DestinationKey = "library" | "create" | "explore" | "docs" | "projects" | "account";

export interface Destination {
  key: DestinationKey;
  title: string;
  href: Href;
  testID: string;
  icon: LucideIcon;
}

/** The navigation's destinations for the viewer and the selected organization, in order. */
export function navigationDestinations(signedIn: boolean, organization: OrganizationAccount | null): Destination[] {
  if (organization) {
    const params = { userId: organization.username ?? organization.id };
    return [
      { key: "create", title: __("New doc"), href: "doc/create", testID: "Tab.OrganizationHome", icon: Plus },
      { key: "docs", title: __("Docs"), href: { pathname: "organization/[userId]/docs", params }, testID: "Tab.OrganizationDocs", icon: FileText },
      {
        key: "projects",
        title: __("Projects"),
        href: { pathname: "organization/[userId]/projects", params },
        testID: "Tab.OrganizationProjects",
        icon: Folder,
      },
      {
        key: "account",
        title: __("Account"),
        href: { pathname: "organization/[userId]/account", params },
        testID: "Tab.OrganizationAccount",
        icon: CircleUser,
      },
    ];
  }
  const destinations: Destination[] = [
    { key: "library", title: __("Library"), href: "library", testID: "Tab.Library", icon: Library },
    { key: "create", title: __("New doc"), href: "doc/create", testID: signedIn ? "Tab.Home" : "Tab.Create", icon: Plus },
    { key: "explore", title: __("Explore"), href: "explore", testID: "Tab.Explore", icon: Compass },
    { key: "docs", title: __("Docs"), href: "docs", testID: "Tab.Docs", icon: FileText },
  ];
  if (signedIn) destinations.push({ key: "projects", title: __("Projects"), href: "projects", testID: "Tab.Projects", icon: Folder });
  destinations.push(
    signedIn
      ? { key: "account", title: __("Account"), href: "account", testID: "Tab.ViewerAccount", icon: CircleUser }
      : { key: "account", title: __("Sign In"), href: "signin", testID: "Tab.ViewerAccount", icon: CircleUser },
  );
  return destinations;
}

/** The rail's tiles: library, explore and account alone, or the organization's four. */
export function railDestinations(signedIn: boolean, organization: OrganizationAccount | null): Destination[] {
  const all = navigationDestinations(signedIn, organization);
  if (organization) return all;
  return all.filter((destination) => ["library", "explore", "account"].includes(destination.key));
}

export function destination(list: Destination[], key: DestinationKey): Destination | undefined {
  return list.find((entry) => entry.key === key);
}
