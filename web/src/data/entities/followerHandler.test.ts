import { gql } from "@apollo/client";
import { describe, expect, it } from "vitest";
import { createServiceCache } from "@/data/client/cache";
import { followerHandler } from "./followerHandler";

const Profile = gql`
  query Profile {
    user(id: "u2") {
      id
      isFollowing
      followers {
        totalCount
      }
    }
  }
`;

type Profile = { user: { isFollowing: boolean; followers: { totalCount: number } } };

function profile(isFollowing: boolean, totalCount: number) {
  const cache = createServiceCache();
  cache.writeQuery({ query: Profile, data: { user: { __typename: "User", id: "u2", isFollowing, followers: { __typename: "FollowerConnection", totalCount } } } });
  return { cache, read: () => cache.readQuery<Profile>({ query: Profile })!.user };
}

describe("follow cache steps on the followed user's profile", () => {
  it.each([
    ["a follow counts one more follower", false, 1, "create", true, 2],
    ["an unfollow counts one fewer", true, 2, "delete", false, 1],
    ["a follow already shown keeps the count", true, 2, "create", true, 2],
    ["an unfollow already shown keeps the count", false, 1, "delete", false, 1],
    ["the count never goes below zero", true, 0, "delete", false, 0],
  ] as const)("%s", (_name, before, count, action, following, expected) => {
    const { cache, read } = profile(before, count);
    const record = { __typename: "Follower", followId: "u2", userId: null };
    if (action === "create") followerHandler.create!(cache, record);
    else followerHandler.delete!(cache, "u2", record);
    expect(read()).toMatchObject({ isFollowing: following, followers: { totalCount: expected } });
  });

  it("leaves other users alone", () => {
    const { cache, read } = profile(false, 3);
    followerHandler.create!(cache, { __typename: "Follower", followId: "u9", userId: null });
    expect(read()).toMatchObject({ isFollowing: false, followers: { totalCount: 3 } });
  });
});
