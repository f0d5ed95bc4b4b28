// Who is listed in the project form, in which role, and what a manager may change about each.
import type { ShareUser } from "@/screens/doc-editor/docFormModel";
import { DEFAULT_SHARE_ROLE } from "@/screens/doc-editor/publish/shareRoles";

export interface ProjectMember {
  /** "owner" for the owner's row, the share's id, or "pending:" + the user id before the project exists. */
  id: string;
  userId: string | null;
  user?: ShareUser | null;
  role: string;
  /** Set on the two rows of an ownership transfer until it is saved. */
  locked?: boolean;
}

export interface MemberShare {
  id: string;
  userId?: string | null;
  user?: ShareUser | null;
  role?: string | null;
}

const OWNER_ROW = "owner";
const pendingMemberId = (userId: string) => `pending:${userId}`;

/** The owner first, then the active shares of everyone else, then the people added to a project not yet made. */
export function projectMembers({
  ownerId,
  owner,
  shares = [],
  added = [],
}: {
  ownerId: string | null;
  owner?: ShareUser | null;
  shares?: readonly MemberShare[];
  added?: readonly ShareUser[];
}): ProjectMember[] {
  const rows: ProjectMember[] = [{ id: OWNER_ROW, userId: ownerId, user: owner ?? null, role: "OWNER" }];
  for (const share of shares) {
    if (!share.userId || share.userId === ownerId) continue;
    rows.push({ id: share.id, userId: share.userId, user: share.user ?? null, role: share.role ?? DEFAULT_SHARE_ROLE });
  }
  for (const user of added) {
    if (rows.some((row) => row.userId === user.id)) continue;
    rows.push({ id: pendingMemberId(user.id), userId: user.id, user, role: DEFAULT_SHARE_ROLE });
  }
  return rows;
}

/** The chosen member becomes the owner and the owner an admin, both locked, the new owner first. */
export function transferOwnership(members: readonly ProjectMember[], userId: string): ProjectMember[] {
  const chosen = members.find((member) => member.userId === userId);
  const owner = members.find((member) => member.role === "OWNER");
  if (!chosen || !owner || chosen === owner) return [...members];
  const others = members.filter((member) => member !== chosen && member !== owner);
  return [{ ...chosen, role: "OWNER", locked: true }, { ...owner, role: "ADMIN", locked: true }, ...others];
}

/** A manager changes the role of, or removes, anyone but the owner and the rows of a pending transfer. */
export const mayChangeMember = (member: ProjectMember, managing: boolean) => managing && member.role !== "OWNER" && !member.locked;

/** The label of a member in the owner choice: username, else name, else id. */
export const memberLabel = (member: ProjectMember) => member.user?.username || member.user?.name || member.userId || member.id;

/** The owner can be chosen by managers of an existing project among at least two people. */
export const offersOwnerChoice = ({ managing, existing, members }: { managing: boolean; existing: boolean; members: readonly ProjectMember[] }) =>
  managing && existing && members.filter((member) => member.userId).length > 1;

/** The users of a choice who are not members yet. */
export function newMembers<T extends { id: string }>(users: readonly T[], members: readonly ProjectMember[]): T[] {
  const known = new Set(members.map((member) => member.userId));
  return users.filter((user) => !known.has(user.id));
}
