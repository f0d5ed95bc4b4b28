// What the account hub offers for each account state: the rows, in order, and where each one leads.
import { getServicePlanNameFromLimits, getServicePlanTierFromLimits } from "@/money";
import type { Href } from "@/routing/href";
import { profileHref } from "@/screens/profiles/profileRoute";

export interface UsageLimits {
  servicePlan?: string | null;
  dailyLimit?: number | null;
  monthlyLimit?: number | null;
}

export interface HubViewer {
  id: string;
  name?: string | null;
  username?: string | null;
  avatar?: { thumbnail?: string | null; uri?: string | null; kind?: string | null } | null;
  usage?: { limits?: UsageLimits | null } | null;
  followers?: { totalCount?: number | null } | null;
  following?: { totalCount?: number | null } | null;
  docs?: { totalCount?: number | null } | null;
  organizations?: { nodes?: HubViewer[] | null } | null;
}

/** The plan the usage limits name: null for the free tier ("personal"). */
export function paidPlanName(limits: UsageLimits | null | undefined): string | null {
  return getServicePlanTierFromLimits(limits) === "personal" ? null : getServicePlanNameFromLimits(limits);
}

export type HubRowKey =
  | "SignIn"
  | "InviteUsers"
  | "Sample"
  | "Subscribe"
  | "CreateDoc"
  | "SwitchUser"
  | "CreateOrganization"
  | "ViewerSubscriptions"
  | "ViewerCards"
  | "UserPayouts"
  | "Settings";

export interface HubRow {
  key: HubRowKey;
  /** Absent for the one row that opens a menu instead of a page. */
  href?: Href;
}

/** The rows below the viewer's card; `loading` is true until the viewer's account has been asked for. */
export function hubRows(viewer: HubViewer | null | undefined, loading: boolean): HubRow[] {
  const rows: HubRow[] = [];
  if (!viewer && !loading) rows.push({ key: "SignIn", href: "signin" });
  // No page answers "sample" in this client; the sample templates that ship with it are the nearest thing.
  rows.push({ key: "InviteUsers", href: "invite" }, { key: "Sample", href: "templates" });
  if (viewer) {
    const userId = viewer.username || viewer.id;
    rows.push({ key: "Subscribe", href: "plans" }, { key: "CreateDoc", href: "/doc/create" });
    rows.push((viewer.organizations?.nodes?.length ?? 0) > 0 ? { key: "SwitchUser" } : { key: "CreateOrganization", href: "organization/create" });
    rows.push(
      { key: "ViewerSubscriptions", href: "subscriptions" },
      { key: "ViewerCards", href: "cards" },
      { key: "UserPayouts", href: { pathname: "[userId]/payouts", params: { userId } } },
    );
  }
  rows.push({ key: "Settings", href: "settings" });
  return rows;
}

/** The three counted buttons under the viewer's card. */
export function countLinks(viewer: HubViewer): { key: "UserDetail" | "UserFollowers" | "UserFollowing"; count: number; href: Href }[] {
  return [
    { key: "UserDetail", count: viewer.docs?.totalCount ?? 0, href: profileHref(viewer) },
    { key: "UserFollowers", count: viewer.followers?.totalCount ?? 0, href: profileHref(viewer, "followers") },
    { key: "UserFollowing", count: viewer.following?.totalCount ?? 0, href: profileHref(viewer, "following") },
  ];
}
