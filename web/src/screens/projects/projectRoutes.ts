import type { Href } from "@/routing/href";

export const projectHref = (projectId: string): Href => ({ pathname: "project/[projectId]", params: { projectId } });

/** A project list: the account's own when one is named, else the viewer's. */
export const projectsHref = (account?: { username?: string | null; id: string } | null): Href =>
  account ? { pathname: "organization/[userId]/projects", params: { userId: account.username ?? account.id } } : "projects";
