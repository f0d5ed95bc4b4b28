"use client";

import { useQuery } from "@apollo/client";
import { useAtomValue } from "jotai";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { AppNavigationProjects, DeviceNavigationDocs, UserNavigationDocs, Viewer } from "@/data/operations";
import { accessTokenAtom } from "@/data/session/clientSession";
import { useCurrentOrganization, type OrganizationAccount } from "./organization";

export interface NavigationUser {
  id: string;
  name?: string | null;
  username?: string | null;
  avatar?: { thumbnail?: string | null; uri?: string | null; kind?: string | null } | null;
}

export interface NavigationDoc {
  id: string;
  name?: string | null;
  slug?: string | null;
  viewerCanEdit?: boolean | null;
  viewerCanManage?: boolean | null;
  user?: { id?: string; username?: string | null } | null;
}

export interface NavigationProject {
  id: string;
  name?: string | null;
  viewerCanManage?: boolean | null;
  docs?: { nodes?: NavigationDoc[] | null } | null;
}

interface Page<T> {
  nodes?: T[] | null;
  pageInfo?: { hasNextPage?: boolean | null } | null;
}

export interface NavigationList<T> {
  items: T[];
  /** More than the shown ones exist. */
  hasMore: boolean;
  loading: boolean;
  error: boolean;
}

const NAVIGATION_LIMIT = 6;
const NAVIGATION_SHOWN = 5;

function listOf<T>(page: Page<T> | null | undefined, loading: boolean, error: unknown): NavigationList<T> {
  const nodes = page?.nodes ?? [];
  return {
    items: nodes.slice(0, NAVIGATION_SHOWN),
    hasMore: nodes.length > NAVIGATION_SHOWN || !!page?.pageInfo?.hasNextPage,
    loading,
    error: !!error,
  };
}

/** Whether someone is signed in (the client session of the data layer). */
export function useSignedIn(): boolean {
  return !!useAtomValue(accessTokenAtom);
}

const organizationUser = (organization: OrganizationAccount | null) => organization?.username ?? undefined;

/** The viewer's recent documents (the device's when signed out). */
export function useNavigationDocs(): NavigationList<NavigationDoc> {
  const ready = useApolloIdentityReady();
  const signedIn = useSignedIn();
  const [organization] = useCurrentOrganization();
  const user = useQuery<{ user?: { docs?: Page<NavigationDoc> } | null }>(UserNavigationDocs, {
    variables: { limit: NAVIGATION_LIMIT, userId: organizationUser(organization) },
    fetchPolicy: "cache-and-network",
    // The sidebar's few rows are the first page of the library's list: a refetch merged into it, not written
    // over it, leaves the pages the library has loaded (a deletion refetches both).
    refetchWritePolicy: "merge",
    skip: !ready || !signedIn,
  });
  const device = useQuery<{ device?: { docs?: Page<NavigationDoc> } | null }>(DeviceNavigationDocs, {
    variables: { limit: NAVIGATION_LIMIT },
    fetchPolicy: "cache-and-network",
    refetchWritePolicy: "merge",
    skip: !ready || signedIn,
  });
  const used = signedIn ? user : device;
  const page = signedIn ? user.data?.user?.docs : device.data?.device?.docs;
  return listOf(page, !ready || used.loading, used.error);
}

/** The viewer's projects with their first documents. */
export function useNavigationProjects(): NavigationList<NavigationProject> {
  const ready = useApolloIdentityReady();
  const signedIn = useSignedIn();
  const [organization] = useCurrentOrganization();
  const result = useQuery<{ user?: { projects?: Page<NavigationProject> } | null }>(AppNavigationProjects, {
    variables: { limit: NAVIGATION_LIMIT, docsLimit: 2, userId: organizationUser(organization) },
    fetchPolicy: "cache-and-network",
    skip: !ready || !signedIn,
  });
  return listOf(result.data?.user?.projects, !ready || result.loading, result.error);
}

export interface ViewerState {
  viewer: (NavigationUser & { organizations?: { nodes?: NavigationUser[] | null } | null }) | null;
  loading: boolean;
  error: boolean;
  refetch: () => void;
}

export function useViewer(): ViewerState {
  const ready = useApolloIdentityReady();
  const signedIn = useSignedIn();
  const result = useQuery<{ viewer?: ViewerState["viewer"] }>(Viewer, { fetchPolicy: "cache-and-network", skip: !ready || !signedIn });
  return {
    viewer: result.data?.viewer ?? null,
    loading: !ready || result.loading,
    error: !!result.error,
    // A failed retry keeps the error shown.
    refetch: () => void result.refetch().catch(() => {}),
  };
}
