"use client";

import { H1, YStack } from "tamagui";
import { PageHead } from "@/app-shell/PageHead";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { UserFollowersList, UserFollowingList } from "@/data/operations";
import { __ } from "@/i18n/localisation";
import { Link } from "@/routing/Link";
import { useLocalSearchParams } from "@/routing/params";
import { PagedList } from "@/screens/catalogue/PagedList";
import { usePagedQuery } from "@/screens/catalogue/usePagedQuery";
import { LoadingBar } from "@/ui/frame/LoadingBar";
import { UserRow } from "@/ui/frame/UserRow";
import { profileHref, routeUserId } from "./profileRoute";

interface PersonNode {
  id: string;
  name?: string | null;
  username?: string | null;
  avatar?: { uri?: string | null; thumbnail?: string | null } | null;
}

const LISTS = {
  followers: { query: UserFollowersList, path: "user.followers", testID: "UserFollowersScreen", title: () => __("Followers") },
  following: { query: UserFollowingList, path: "user.following", testID: "UserFollowingScreen", title: () => __("Following") },
} as const;

/** The people who follow a user, or whom the user follows. */
function PeopleScreen({ list }: { list: keyof typeof LISTS }) {
  const { query, path, testID, title } = LISTS[list];
  const params = useLocalSearchParams();
  const userId = routeUserId(params.userId);
  const ready = useApolloIdentityReady();
  const paged = usePagedQuery<PersonNode>(query, { path, variables: { userId }, skip: !ready || !userId });
  return (
    <YStack testID={testID} position="relative" width="100%" maxWidth={720} alignSelf="center" paddingHorizontal="$4" paddingTop="$6" paddingBottom={96} gap="$4">
      <PageHead title={title()} />
      <LoadingBar loading={paged.loading} />
      <H1 size="$8" fontWeight="700">
        {title()}
      </H1>
      <PagedList<PersonNode> paged={paged} endless testID={`${testID}.List`} emptyDescription={__("List is empty")}>
        {(people) => (
          <YStack gap="$1">
            {people.map((person) => (
              <Link key={person.id} href={profileHref(person)} data-testid={`${testID}.UserItem:${person.id}`} style={{ textDecoration: "none", color: "inherit" }}>
                <UserRow user={person} />
              </Link>
            ))}
          </YStack>
        )}
      </PagedList>
    </YStack>
  );
}

export const UserFollowersScreen = () => <PeopleScreen list="followers" />;
export const UserFollowingScreen = () => <PeopleScreen list="following" />;
