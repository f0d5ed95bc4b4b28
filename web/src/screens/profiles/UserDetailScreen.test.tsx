import { fireEvent, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge, type FakeBridge } from "../../../tests/support/fakeBridge";
import { setPageParams } from "../../../tests/support/pageRouter";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { UserDetailScreen } from "./UserDetailScreen";

const emptyDocs = { __typename: "DocConnection", nodes: [], pageInfo: { __typename: "PageInfo", hasPreviousPage: false, hasNextPage: false } };

function profile(extra: Record<string, unknown> = {}) {
  return {
    __typename: "User", id: "u2", name: "Mira Okafor", username: "mira", avatar: null, description: "Teaches maths.", isFollowing: false,
    followers: { __typename: "UserConnection", totalCount: 1 }, following: { __typename: "UserConnection", totalCount: 0 }, ...extra,
  };
}

const follower = (followId: string, deleted: string | null) => ({ __typename: "Follower", followId, userId: "u1", created: "2026-01-01T00:00:00Z", deleted });

function show(user: Record<string, unknown> | null, script: Record<string, (variables: Record<string, unknown>) => Record<string, unknown>> = {}, signedIn = true) {
  return renderShell(<UserDetailScreen />, {
    signedIn,
    script: {
      UserDetail: () => ({ user }),
      UserDocsList: () => ({ user: user ? { __typename: "User", id: user.id, docs: emptyDocs } : null }),
      ...script,
    },
  });
}

let bridge: FakeBridge;
beforeEach(() => {
  bridge = installFakeBridge({ open_desktop_url: { value: null } });
  setPageParams({ userId: "desktop-route" });
  window.history.replaceState({}, "", "/desktop-route/?userId=mira");
});

describe("the profile screen", () => {
  it("follows at once and keeps it when the service agrees", async () => {
    const sent: unknown[] = [];
    show(profile(), { CreateFollower: (variables) => (sent.push(variables), { createFollower: [follower("u2", null)] }) });
    fireEvent.click(await screen.findByText("Follow"));
    expect(screen.getByText("Following")).toBeTruthy();
    await waitFor(() => expect(sent).toEqual([{ input: [{ followId: "u2" }] }]));
    expect(screen.getByText("Following")).toBeTruthy();
  });

  it("unfollows, and a refused follow goes back to \"Follow\" and says why", async () => {
    show(profile({ isFollowing: true }), {
      DeleteFollower: () => ({ deleteFollower: [follower("u2", "2026-02-01T00:00:00Z")] }),
      CreateFollower: () => {
        throw new Error("Not allowed");
      },
    });
    fireEvent.click(await screen.findByText("Following"));
    await waitFor(() => expect(screen.getByText("Follow")).toBeTruthy());
    fireEvent.click(screen.getByText("Follow"));
    expect(screen.getByText("Following")).toBeTruthy();
    await waitFor(() => expect(screen.getByText("Follow")).toBeTruthy());
    expect(await screen.findByText(/^Could not follow: .*Not allowed/)).toBeTruthy();
  });

  it.each([
    ["nobody signed in", profile(), false],
    ["one's own profile", profile({ id: "u1" }), true],
  ])("has no follow button for %s", async (_, user, signedIn) => {
    show(user, {}, signedIn);
    await screen.findByTestId("UserDetailScreen.Header");
    expect(screen.queryByTestId("FollowButton")).toBeNull();
  });

  it.each([
    [0, "0 followers"],
    [1, "1 follower"],
    [2, "2 followers"],
  ])("counts %i follower(s) as %s", async (count, text) => {
    show(profile({ followers: { __typename: "UserConnection", totalCount: count } }));
    expect((await screen.findByTestId("ViewerAccountScreen.Row.UserFollowers")).textContent).toBe(text);
  });

  it.each([
    [12, true],
    [8, false],
  ])("a description of %i lines has \"Read more\": %s", async (lines, readMore) => {
    show(profile({ description: Array.from({ length: lines }, (_, index) => `Line ${index + 1}`).join("\n") }));
    await screen.findByTestId("UserDetailScreen.Description");
    expect(!!screen.queryByTestId("UserDetailScreen.ReadMore")).toBe(readMore);
  });

  it("opens web addresses of the description outside and leaves other schemes as text", async () => {
    show(profile({ description: "Site: https://mira.example/maths. Also javascript:alert(1)" }));
    fireEvent.click(await screen.findByText("https://mira.example/maths"));
    await waitFor(() => expect(bridge.callsOf("open_desktop_url")).toEqual([{ url: "https://mira.example/maths" }]));
    expect(screen.queryByRole("link", { name: /javascript/ })).toBeNull();
  });

  it("shows \"Page not found\" for an unknown user", async () => {
    show(null);
    expect(await screen.findByText("Page not found")).toBeTruthy();
  });
});
