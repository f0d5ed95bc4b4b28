import type { ObservableQuery } from "@apollo/client";
import { entityMutationOptions } from "./entityChanges";
import { queryName, queryVariable } from "./queryView";
import type { EntityChange, EntityHandler, EntityRecord, ServiceCache } from "./types";

/**
 * The followed user's `isFollowing` as the follow record says, and their follower count with it; the count moves
 * only when the flag flips, so a follow reported twice (answer and notification) counts once.
 */
function markFollowing(cache: ServiceCache, record: EntityRecord | null | undefined, following: boolean): void {
  if (typeof record?.followId !== "string") return;
  const userId = cache.identify({ __typename: "User", id: record.followId });
  if (!userId) return;
  cache.modify({
    id: userId,
    fields: {
      isFollowing: () => following,
      followers: (existing, { readField }) => {
        const count = (existing as { totalCount?: unknown } | undefined)?.totalCount;
        if (typeof count !== "number" || readField("isFollowing") === following) return existing;
        return { ...(existing as object), totalCount: Math.max(0, count + (following ? 1 : -1)) };
      },
    },
  });
}

function affectsFollowQuery(query: ObservableQuery, change: EntityChange): boolean {
  const record = change.item ?? change.previous;
  const userId = queryVariable(query, "userId");
  switch (queryName(query)) {
    case "ViewerAccount":
      return true;
    case "UserFollowersList":
      return !record?.followId || userId === record.followId;
    case "UserFollowingList":
      return !record?.userId || userId === record.userId;
    default:
      return false;
  }
}

export const followerHandler: EntityHandler = {
  create: (cache, item) => markFollowing(cache, item, true),
  delete: (cache, _id, previous) => markFollowing(cache, previous, false),
  affects: affectsFollowQuery,
};

export const followerMutationOptions = entityMutationOptions(followerHandler, "Follower");

/** What the service will answer, shown at once: creation without a deletion, deletion with one. */
export function optimisticFollower(followId: string, action: "create" | "delete", now = new Date()): Record<string, unknown> {
  const time = now.toISOString();
  return {
    __typename: "Follower",
    followId,
    userId: null,
    created: action === "create" ? time : null,
    deleted: action === "create" ? null : time,
  };
}
